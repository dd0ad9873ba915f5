// Tapping a verse's text marks it, and tapping more verses marks them too;
// tapping a marked verse lets it go. The marked verses are offered to copy
// and share, and the address names them.
import { marksOf, settleAddress } from './address.js';
import { markVerses, shownView } from './view.js';

// The verse numbers as runs of consecutive verses.
function runsOf(verses) {
  const runs = [];
  for (const v of [...verses].sort((a, b) => a - b)) {
    const run = runs[runs.length - 1];
    if (run && run[1] === v - 1) run[1] = v;
    else runs.push([v, v]);
  }
  return runs;
}

function tapped(event) {
  if (event.button !== 0 || event.target.closest('a')) return;
  const p = event.target.closest('#results .verse[id]');
  const view = shownView();
  // A drag that selected text is a selection, not a tap.
  if (p === null || view.kind !== 'chapter' || !document.getSelection().isCollapsed) return;
  const [osis, chapter, verse] = p.id.split('.');
  if (osis !== view.book.osis || Number(chapter) !== view.chapter) return;
  const verses = new Set(marksOf(view).flatMap(([a, b]) => Array.from({ length: b - a + 1 }, (_, i) => a + i)));
  if (verses.has(Number(verse))) verses.delete(Number(verse));
  else verses.add(Number(verse));
  const marks = runsOf(verses);
  const next = {
    ...view,
    verse: marks.length > 0 ? marks[0][0] : 0,
    last: marks.length > 0 ? marks[marks.length - 1][1] : 0,
    marks,
  };
  settleAddress(next);
  markVerses(next, false);
}

export function watchTaps() {
  document.getElementById('results').addEventListener('click', tapped);
}
