// Tapping a verse's text marks it, and tapping more verses marks them too;
// tapping a marked verse lets it go. The marked verses are offered to copy
// and share, and the address names them. A tap on a note's marker shows the
// note. With Strong's numbers on, a tap on a word shows its entry, and a
// verse is marked by its number or a long press.
import { marksOf, settleAddress } from './address.js';
import { shows } from './settings.js';
import { showEntries, showNote } from './study_panel.js';
import { markVerses, shownView } from './view.js';

// How long a press on a verse's text lasts before it marks the verse.
const LongPress = 500;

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

// Marks the verse of row p, or lets it go.
function toggle(p) {
  const view = shownView();
  if (view.kind !== 'chapter') return;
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

let pressed = null; // the long press under way: {timer, x, y}
let pressDone = false; // a long press marked a verse: the click that ends it is no tap

function tapped(event) {
  if (event.button !== 0 || event.target.closest('a')) return;
  if (pressDone) {
    pressDone = false;
    return;
  }
  const note = event.target.closest('#results .note');
  if (note !== null) {
    showNote(note);
    return;
  }
  const word = shows('strong') ? event.target.closest('#results .w') : null;
  if (word !== null) {
    showEntries(word.dataset.strong.split(' '), word.textContent, word);
    return;
  }
  const p = event.target.closest('#results .verse[id]');
  // A drag that selected text is a selection, not a tap; with Strong's
  // numbers on, a tap is for words.
  if (p === null || shows('strong') || !document.getSelection().isCollapsed) return;
  toggle(p);
}

function cancelPress() {
  if (pressed !== null) clearTimeout(pressed.timer);
  pressed = null;
}

function pressStarted(event) {
  cancelPress();
  pressDone = false;
  const p = event.target.closest('#results .verse[id]');
  if (!shows('strong') || p === null || event.button !== 0 || event.target.closest('a, button')) return;
  pressed = {
    x: event.clientX,
    y: event.clientY,
    timer: setTimeout(() => {
      pressed = null;
      pressDone = true;
      toggle(p);
    }, LongPress),
  };
}

function pressMoved(event) {
  if (pressed !== null && Math.hypot(event.clientX - pressed.x, event.clientY - pressed.y) > 10) cancelPress();
}

export function watchTaps() {
  const results = document.getElementById('results');
  results.addEventListener('click', tapped);
  results.addEventListener('pointerdown', pressStarted);
  results.addEventListener('pointermove', pressMoved);
  results.addEventListener('pointerup', cancelPress);
  results.addEventListener('pointercancel', cancelPress);
  // The menu a long press would open on a phone gives way to the mark.
  results.addEventListener('contextmenu', (event) => {
    if (pressDone) event.preventDefault();
  });
}
