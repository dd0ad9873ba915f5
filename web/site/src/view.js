// Shows a view: a chapter, a search, a lookup or the front page. Chapters
// and passages are put in whole; a long search result or the whole Bible is
// rendered a screenful at a time and grows as the reader scrolls.
import { chapterName, chapterVerses } from './books.js';
import { keyOf } from './address.js';
import { hideChapterBars, showChapterBar, showFootBar } from './chapter_bar.js';
import { plural, grouped } from './count.js';
import { $ } from './dom.js';
import { ask, engineReady } from './engine_client.js';
import { showHelp, showHelpIfWanted } from './help.js';
import { lumo } from './lumo.js';
import { currentMode } from './mode.js';
import { clearRows, renderAll, renderFirst, setRows } from './render.js';
import { lookupRows, searchRows } from './rows.js';
import { hideShare, showShare } from './share.js';

const SiteName = 'King James Bible · lumo';
const status = $('status');
const results = $('results');

let shown = { kind: 'none' };
let shownKey = '';
// Progress is shown while what the reader asked for waits for the engine.
let lastProgress = 0;
let waitsForEngine = false;

export const shownView = () => shown;
export const isShown = (view) => keyOf(view) === shownKey;

function titleOf(view) {
  if (view.kind === 'chapter') {
    const name = chapterName(view.book, view.chapter);
    return (
      (view.verse ? name + ':' + view.verse + (view.last > view.verse ? '–' + view.last : '') : name) + ' · ' + SiteName
    );
  }
  if (view.kind === 'search' && view.query.trim() !== '') return '“' + view.query.trim() + '” · ' + SiteName;
  if (view.kind === 'lookup' && view.query.trim() !== '') return view.query.trim() + ' · ' + SiteName;
  return SiteName;
}

// Begins a new result: what was shown goes, the bars follow the view.
function clear(view) {
  waitsForEngine = false;
  clearRows();
  shown = view;
  shownKey = keyOf(view);
  hideChapterBars();
  document.title = titleOf(view);
  hideShare();
}

// Rows whose last one shows the bar below a chapter.
function setViewRows(cursor) {
  setRows(cursor, () => showFootBar(shown.kind === 'chapter'));
}

// The moment the page first answers with the engine in place.
function markReady() {
  if (!lumo.firstResult) {
    lumo.firstResult = performance.now();
    performance.mark('lumo-first-result');
  }
}

function finish(announce, inputEvent) {
  status.textContent = announce;
  renderFirst();
  // A keystroke is timed to its laid-out results; otherwise layout waits
  // for the next frame, so that loading the page forces none.
  if (inputEvent) {
    void results.offsetHeight;
    performance.measure('lumo-input', { start: inputEvent.timeStamp });
  }
  markReady();
}

export function showLoading(progress) {
  lastProgress = progress;
  if (waitsForEngine) status.textContent = 'Loading the Bible… ' + Math.round(progress * 100) + '%';
}

export function showFailure(message) {
  status.textContent = 'The Bible could not be loaded: ' + message;
}

function markVerses(view) {
  for (const marked of results.querySelectorAll('.marked')) marked.classList.remove('marked');
  if (!view.verse) {
    window.scrollTo(0, 0);
    return;
  }
  const prefix = view.book.osis + '.' + view.chapter + '.';
  let first = null;
  for (let v = view.verse; v <= view.last; ++v) {
    const p = document.getElementById(prefix + v);
    if (p === null) continue;
    p.classList.add('marked');
    first = first || p;
  }
  if (first !== null) {
    first.scrollIntoView({ block: 'center' });
    showShare(view.book, view.chapter, view.verse, view.last);
  }
}

function showChapter(view, inputEvent) {
  const key = keyOf(view);
  if (key !== shownKey || results.dataset.view) {
    // A page built with its chapter in place keeps it as it is.
    const prebuilt = results.dataset.view === key;
    delete results.dataset.view;
    if (!prebuilt) {
      if (!engineReady()) {
        clear(view);
        shownKey = ''; // drawn again once the text is in
        waitsForEngine = true;
        showChapterBar(view);
        showLoading(lastProgress);
        return;
      }
      clear(view);
      const { first, last } = chapterVerses(view.book, view.chapter);
      setViewRows(lookupRows([{ kind: 'passage', first, last }], last - first + 1));
      renderAll();
    } else {
      shown = view;
      shownKey = key;
    }
    showChapterBar(view);
    showFootBar(true);
  }
  shown = view;
  document.title = titleOf(view);
  status.textContent = plural(view.book.chapters[view.chapter - 1], 'verse');
  markVerses(view);
  finish(status.textContent, inputEvent);
}

function showQuery(view, inputEvent) {
  const text = view.query;
  if (text.trim() === '') {
    showHome(view.kind === 'search' ? 'Type words to search for.' : 'Type a reference to look up.');
    return;
  }
  if (!engineReady()) {
    clear(view);
    showHelpIfWanted();
    shownKey = '';
    waitsForEngine = true;
    showLoading(lastProgress);
    return;
  }
  ask({
    op: view.kind,
    query: text,
    then(reply) {
      clear(view);
      showHelpIfWanted();
      let announce;
      if (reply.error !== undefined) {
        announce = reply.error;
      } else if (reply.reference !== undefined && reply.reference.problem !== undefined) {
        announce = reply.reference.problem + '.';
      } else if (reply.reference !== undefined) {
        const items = reply.reference.ranges.map((r) => ({ kind: 'passage', first: r.first, last: r.last }));
        const verses = items.reduce((sum, r) => sum + r.last - r.first + 1, 0);
        setViewRows(lookupRows(items, verses));
        announce = reply.reference.display + ': ' + plural(verses, 'verse');
      } else if (view.kind === 'search') {
        if (!reply.hasTerms) {
          announce = 'No valid search phrases or words were supplied.';
        } else {
          setViewRows(searchRows(reply.hits, reply.terms));
          announce = 'Number of search hits: ' + grouped(reply.hits.length);
        }
      } else {
        let verses = 0;
        let messages = 0;
        for (const item of reply.items) {
          if (item.kind === 'passage') verses += item.last - item.first + 1;
          else ++messages;
        }
        setViewRows(lookupRows(reply.items, verses));
        announce = plural(verses, 'verse') + (messages > 0 ? ', ' + plural(messages, 'message') : '');
      }
      window.scrollTo(0, 0);
      finish(announce, inputEvent);
    },
  });
}

function showHome(announce) {
  clear({ kind: 'home' });
  showHelp(true);
  if (!engineReady()) return;
  status.textContent = announce;
  markReady();
}

// Shows a view; inputEvent is the keystroke that led here, to time it.
export function show(view, inputEvent) {
  if (view.kind === 'chapter') {
    showHelp(false);
    showChapter(view, inputEvent);
  } else if (view.kind === 'home') {
    showHome(currentMode() === 'search' ? 'Type words to search for.' : 'Type a reference to look up.');
  } else {
    showQuery(view, inputEvent);
  }
}
