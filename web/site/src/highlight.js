// A verse's text with its matches in <mark>: the spans the engine gives, as
// [start, end) offsets into the text, ascending and apart.
export function highlighted(text, spans) {
  const fragment = document.createDocumentFragment();
  let done = 0;
  for (const [start, end] of spans) {
    if (start < done || end > text.length) break;
    if (start > done) fragment.append(text.slice(done, start));
    const mark = document.createElement('mark');
    mark.textContent = text.slice(start, end);
    fragment.append(mark);
    done = end;
  }
  if (done < text.length) fragment.append(text.slice(done));
  return fragment;
}
