// The page's one name on window: the worker the page's first script may have
// started, the engine host and wasm of a page opened from a folder, and the
// moments the engine was in and of the first answer, which the tests and
// benchmarks wait for.
export const lumo = (self.lumo = self.lumo || {});
