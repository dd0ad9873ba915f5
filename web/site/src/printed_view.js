// The verses the reader sees, dressed as a printed KJV sets them: their
// marks (and, with Strong's numbers on, their words' numbers) are asked of
// the engine when a verse is first drawn, and kept. A chapter's own page
// comes dressed already; it is asked for the words alone, and only once
// Strong's numbers are switched on.
import { bookOfOsis, chapterVerses } from './books.js';
import { element } from './dom.js';
import { question, textOf } from './engine_client.js';
import { appendParts, printedParts } from './printed.js';
import { shows } from './settings.js';

const printedOf = new Map(); // verse index -> its marks, as the engine gives them
const wordsOf = new Map(); // verse index -> its tagged words
let waiting = new Map(); // verse index -> its row, to dress once the answer is in
let asking = false;

// The verse index of a row's id, John.3.16.
function indexOf(p) {
  const [osis, chapter, verse] = p.id.split('.');
  const book = bookOfOsis.get(osis.toLowerCase());
  return chapterVerses(book, Number(chapter)).first + Number(verse) - 1;
}

const ready = (index) => printedOf.has(index) && (!shows('strong') || wordsOf.has(index));

function dressNow(p, index) {
  const printed = printedOf.get(index);
  const words = shows('strong') ? wordsOf.get(index) : null;
  const text = p.querySelector('.vt');
  text.textContent = '';
  appendParts(text, printedParts(textOf(index), printed, words));
  p.classList.toggle('para', printed.paragraph === true);
  p.classList.toggle('poetry', (printed.lines ?? []).length > 0);
  // The title before the verse and the subscription after it are the
  // verse's, drawn once whatever the dressing.
  for (const [kind, place] of [
    ['title', 'before'],
    ['subscription', 'after'],
  ]) {
    const sibling = place === 'before' ? p.previousElementSibling : p.nextElementSibling;
    if (printed[kind] === undefined || (sibling && sibling.dataset.of === p.id)) continue;
    const extra = element('p', kind, printed[kind]);
    extra.dataset.of = p.id;
    p[place](extra);
  }
  p.dataset.dressed = shows('strong') ? 'words' : 'marks';
}

function askForWaiting() {
  if (asking || waiting.size === 0) return;
  asking = true;
  const rows = waiting;
  waiting = new Map();
  const indexes = [...rows.keys()];
  const first = Math.min(...indexes);
  const last = Math.max(...indexes);
  question({ op: 'printed', first, last, words: shows('strong') }).then((reply) => {
    asking = false;
    if (reply.error !== undefined) return;
    reply.printed.forEach((printed, i) => printedOf.set(first + i, printed));
    reply.words?.forEach((words, i) => wordsOf.set(first + i, words));
    for (const [index, p] of rows) if (p.isConnected && ready(index)) dressNow(p, index);
    askForWaiting();
  });
}

// Dresses a reading verse's row, now if what it needs is in, else once the
// engine has answered.
export function dressVerse(p, index) {
  if (ready(index)) {
    dressNow(p, index);
    return;
  }
  waiting.set(index, p);
  // The rows drawn in one go are asked for together.
  queueMicrotask(askForWaiting);
}

// Dresses again every reading verse on the page: Strong's numbers were
// switched on or off.
export function redressShown() {
  for (const p of document.querySelectorAll('#results .verse[id]:not(.hit)')) {
    const index = indexOf(p);
    if (!shows('strong') && p.dataset.dressed !== 'words') continue;
    dressVerse(p, index);
  }
}
