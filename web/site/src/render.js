// Puts rows into the page: a keystroke's answer draws about a screenful and
// the next frames the rest; a long result grows as the reader scrolls.
import { $ } from './dom.js';

const FirstChunk = 15;
const NextChunk = 60;
// Results up to this many verses are completed in the background, so that
// finding in the page, selecting all and printing see every verse; longer
// ones grow as the reader scrolls.
const WholeUpTo = 5000;
// While the end of what is shown is within LookAhead pixels of the window,
// another chunk goes in on the next frame.
const LookAhead = 2000;

const results = $('results');
const more = $('more');
let rows = null; // the cursor of what is still to be rendered
let whenDone = null;
let fillQueued = false;

// Begins a new result.
export function clearRows() {
  results.textContent = '';
  rows = null;
}

// cursor: what rows.js makes; done(), once all of it is in.
export function setRows(cursor, done) {
  rows = cursor;
  whenDone = done;
}

export function renderMore(count) {
  if (rows === null) return;
  const fragment = document.createDocumentFragment();
  for (let i = 0; i < count && !rows.done(); ++i) rows.take(fragment);
  results.append(fragment);
  if (rows.done()) {
    rows = null;
    whenDone();
  }
}

export const renderAll = () => renderMore(Infinity);

// The first screenful now, the rest on the frames that follow.
export function renderFirst() {
  renderMore(FirstChunk);
  keepFilling();
}

function keepFilling() {
  if (rows === null || fillQueued) return;
  fillQueued = true;
  requestAnimationFrame(() => {
    fillQueued = false;
    if (rows !== null && (rows.total <= WholeUpTo || more.getBoundingClientRect().top < innerHeight + LookAhead)) {
      renderMore(NextChunk);
      keepFilling();
    }
  });
}

export function watchScrolling() {
  new IntersectionObserver(
    (entries) => {
      if (entries.some((entry) => entry.isIntersecting)) keepFilling();
    },
    { rootMargin: '0px 0px ' + LookAhead + 'px 0px' },
  ).observe(more);
  // Printing takes everything.
  window.addEventListener('beforeprint', renderAll);
}
