// Marks every occurrence of the terms, compared as the search compares
// them: without regard to case, as plain substrings.
export function highlighted(text, terms) {
  const lower = text.toLowerCase();
  const fragment = document.createDocumentFragment();
  if (terms.length === 0 || lower.length !== text.length) {
    fragment.append(text);
    return fragment;
  }
  const spans = [];
  for (const term of terms) {
    if (term === '') continue;
    for (let at = lower.indexOf(term); at >= 0; at = lower.indexOf(term, at + 1)) spans.push([at, at + term.length]);
  }
  spans.sort((a, b) => a[0] - b[0]);
  let done = 0;
  for (const [start, end] of spans) {
    if (end <= done) continue;
    const from = Math.max(start, done);
    if (from > done) fragment.append(text.slice(done, from));
    const mark = document.createElement('mark');
    mark.textContent = text.slice(from, end);
    fragment.append(mark);
    done = end;
  }
  if (done < text.length) fragment.append(text.slice(done));
  return fragment;
}
