// Shows a view: the front page, a book's chapters, a chapter, a search, a
// lookup, or a passage named in another form. Chapters and passages are put
// in whole; a long search result or the whole Bible is rendered a screenful
// at a time and grows as the reader scrolls.
import { chapterName, chapterVerses, place } from './books.js';
import { addressOf, keyOf, linkSearch, marksOf, pushNextUrl, settleAddress } from './address.js';
import { showBook } from './book_view.js';
import { hideChapterBars, showChapterBar, showFootBar } from './chapter_bar.js';
import { plural, grouped } from './count.js';
import { $, element } from './dom.js';
import { ask, engineReady, question } from './engine_client.js';
import { forgetHelp, showHelp, showHelpIfWanted } from './help.js';
import { keepPlace, showHomePage, showVerseOfTheDay } from './home.js';
import { lumo } from './lumo.js';
import { currentMode, setMode } from './mode.js';
import { hidePager, offsetOf, showPager } from './pager.js';
import { clearRows, renderAll, renderFirst, setRows } from './render.js';
import { lookupRows, searchRows } from './rows.js';
import { markScope, PageSize, setSearchChoice } from './search_options.js';
import { hideShare, shareVerses } from './share.js';

const SiteName = 'King James Bible · lumo';
const status = $('status');
const box = $('box');
const results = $('results');

let shown = { kind: 'none' };
let shownKey = '';
// Progress is shown while what the reader asked for waits for the engine.
let lastProgress = 0;
let waitsForEngine = false;

export const shownView = () => shown;
export const isShown = (view) => keyOf(view) === shownKey;

// A query of any length, short enough for a title.
const shortened = (text) => (text.length > 60 ? text.slice(0, 60) + '…' : text);

function titleOf(view) {
  // A verse's reference comes from the engine once it is in (see markVerses).
  if (view.kind === 'chapter') return chapterName(view.book, view.chapter) + ' · ' + SiteName;
  if (view.kind === 'book') return view.book.name + ' · ' + SiteName;
  if (view.kind === 'search' && view.query.trim() !== '') return '“' + shortened(view.query.trim()) + '” · ' + SiteName;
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
  hidePager();
  showHomePage(false);
  document.title = titleOf(view);
  hideShare();
}

// Rows whose last one shows the bar below a chapter.
function setViewRows(cursor, chapter) {
  setRows(cursor, () => showFootBar(chapter !== null));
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

// What waits for the engine is drawn again once it is in.
function waitForEngine(view) {
  clear(view);
  shownKey = '';
  waitsForEngine = true;
  showLoading(lastProgress);
}

export function showLoading(progress) {
  lastProgress = progress;
  if (waitsForEngine) status.textContent = 'Loading the Bible… ' + Math.round(progress * 100) + '%';
}

export function showFailure(message) {
  status.textContent = 'The Bible could not be loaded: ' + message;
}

// Marks the verses the view names, offers them to copy and share, and only
// the first of their numbers stays in the order of the Tab key.
export function markVerses(view, scroll = true) {
  shown = view;
  for (const marked of results.querySelectorAll('.marked')) marked.classList.remove('marked');
  for (const number of results.querySelectorAll('.vn')) number.tabIndex = -1;
  const prefix = view.book.osis + '.' + view.chapter + '.';
  let first = null;
  for (const [from, to] of marksOf(view)) {
    for (let v = from; v <= to; ++v) {
      const p = document.getElementById(prefix + v);
      if (p === null) continue;
      p.classList.add('marked');
      first = first || p;
    }
  }
  if (first === null) {
    hideShare();
    if (scroll) window.scrollTo(0, 0);
    return;
  }
  first.querySelector('.vn').tabIndex = 0;
  if (scroll) first.scrollIntoView({ block: 'center' });
  shareVerses(view, null).then((display) => {
    if (display !== null && shown === view) document.title = display + ' · ' + SiteName;
  });
}

function showChapter(view, inputEvent) {
  const key = keyOf(view);
  if (key !== shownKey || results.dataset.view) {
    // A page built with its chapter in place keeps it as it is.
    const prebuilt = results.dataset.view === key;
    delete results.dataset.view;
    if (!prebuilt) {
      if (!engineReady()) {
        waitForEngine(view);
        showChapterBar(view);
        return;
      }
      clear(view);
      const { first, last } = chapterVerses(view.book, view.chapter);
      setViewRows(lookupRows([{ kind: 'passage', first, last }], last - first + 1), view);
      renderAll();
    } else {
      shown = view;
      shownKey = key;
    }
    showChapterBar(view);
    showFootBar(true);
  }
  shown = view;
  keepPlace(view);
  document.title = titleOf(view);
  status.textContent = plural(view.book.chapters[view.chapter - 1], 'verse');
  markVerses(view);
  finish(status.textContent, inputEvent);
}

// The chapter all the ranges lie in, or null.
function chapterOf(ranges) {
  if (ranges.length === 0) return null;
  const first = place(ranges[0].first);
  const last = place(ranges[ranges.length - 1].last);
  return first.book === last.book && first.chapter === last.chapter ? first : null;
}

// "Did you mean John 3:16?", each suggestion a link to the same kind of
// query put right.
function suggestionsOf(kind, suggestions) {
  const line = element('p', 'message suggestions', 'Did you mean ');
  suggestions.forEach((suggestion, i) => {
    if (i > 0) line.append(i + 1 === suggestions.length ? ' or ' : ', ');
    const link = element('a', '', suggestion);
    link.href = addressOf({ kind, query: suggestion });
    line.append(link);
  });
  line.append('?');
  return line;
}

function showQuery(view, inputEvent) {
  const text = view.query;
  if (text.trim() === '') {
    showHome(view.kind === 'search' ? 'Type words to search for.' : 'Type a reference to look up.');
    return;
  }
  if (!engineReady()) {
    waitForEngine(view);
    showHelpIfWanted();
    return;
  }
  const paging = view.kind === 'search' ? { ...view, offset: offsetOf(view), limit: PageSize } : {};
  ask({
    ...paging,
    op: view.kind,
    query: text,
    then(reply) {
      clear(view);
      showHelpIfWanted();
      let announce;
      let passages = [];
      if (view.kind === 'search') markScope(reply.error !== undefined && /^scope /.test(reply.error));
      if (reply.error !== undefined) {
        announce = view.kind === 'search' ? sentence(reply.error) : reply.error;
      } else if (reply.reference !== undefined && reply.reference.problem !== undefined) {
        announce = reply.reference.problem + '.';
      } else if (reply.reference !== undefined) {
        passages = reply.reference.ranges.map((r) => ({ kind: 'passage', first: r.first, last: r.last }));
        const verses = passages.reduce((sum, r) => sum + r.last - r.first + 1, 0);
        announce = reply.reference.display + ': ' + plural(verses, 'verse');
      } else if (view.kind === 'search') {
        if (!reply.hasTerms) {
          announce = 'No valid search phrases or words were supplied.';
        } else {
          setViewRows(searchRows(reply.verses, reply.matches), null);
          showPager(view, reply.count);
          announce = countsOf(reply);
        }
      } else {
        passages = reply.items;
        let verses = 0;
        let messages = 0;
        for (const item of reply.items) {
          if (item.kind === 'passage') verses += item.last - item.first + 1;
          else ++messages;
        }
        announce = plural(verses, 'verse') + (messages > 0 ? ', ' + plural(messages, 'message') : '');
      }
      if (reply.suggestions?.length > 0) {
        results.append(suggestionsOf(view.kind, reply.suggestions));
        announce += (announce.endsWith('.') ? ' ' : '. ') + 'Did you mean ' + reply.suggestions.join(' or ') + '?';
      }
      if (passages.length > 0) {
        // A passage inside one chapter comes with that chapter's bars.
        const chapter = chapterOf(passages.filter((item) => item.kind === 'passage'));
        const total = passages.reduce((sum, r) => sum + (r.kind === 'passage' ? r.last - r.first + 1 : 0), 0);
        setViewRows(lookupRows(passages, total), chapter);
        if (chapter !== null && passages.every((item) => item.kind === 'passage')) showChapterBar(chapter);
      }
      window.scrollTo(0, 0);
      finish(announce, inputEvent);
    },
  });
}

// A search's totals, whatever its page: "281 verses, 311 matches".
const countsOf = (reply) =>
  plural(reply.count, 'verse') +
  ', ' +
  grouped(reply.totalMatches) +
  (reply.totalMatches === 1 ? ' match' : ' matches');

// The engine's message as the status line says it.
const sentence = (message) => message.charAt(0).toUpperCase() + message.slice(1) + (/[.!?]$/.test(message) ? '' : '.');

function showHome(announce) {
  clear({ kind: 'home' });
  showHomePage(true);
  showHelpIfWanted();
  if (!engineReady()) return;
  showVerseOfTheDay();
  status.textContent = announce;
  markReady();
}

function showBookView(view) {
  clear(view);
  showBook(view.book);
  status.textContent = plural(view.book.chapters.length, 'chapter');
  window.scrollTo(0, 0);
  markReady();
}

// The view of a passage the recognizer read, or null when no view of this
// page shows it as one piece (then it is searched for).
function viewOfPassage(reference) {
  if (reference.ranges.length > 1) {
    const marks = reference.ranges.map((range) => [place(range.first), place(range.last)]);
    const [[{ book, chapter }]] = marks;
    if (marks.every(([a, b]) => a.book === book && b.book === book && a.chapter === chapter && b.chapter === chapter))
      return {
        kind: 'chapter',
        book,
        chapter,
        verse: marks[0][0].verse,
        last: Math.max(...marks.map(([, b]) => b.verse)),
        marks: marks.map(([a, b]) => [a.verse, b.verse]),
      };
  }
  const first = place(reference.ranges[0].first);
  const last = place(reference.ranges[reference.ranges.length - 1].last);
  const { book } = first;
  if (first.book === last.book && first.chapter === last.chapter) {
    const whole = first.verse === 1 && last.verse === book.chapters[first.chapter - 1];
    return {
      kind: 'chapter',
      book,
      chapter: first.chapter,
      verse: whole ? 0 : first.verse,
      last: whole ? 0 : last.verse,
    };
  }
  if (
    first.book === last.book &&
    first.chapter === 1 &&
    first.verse === 1 &&
    last.chapter === book.chapters.length &&
    last.verse === book.chapters[last.chapter - 1]
  )
    return { kind: 'book', book };
  return linkSearch(reference.display);
}

// Something that cannot be shown: why, and the front page to go on from.
function showCannot(view, announce) {
  clear(view);
  results.append(element('p', 'message', announce));
  showHomePage(true);
  status.textContent = announce;
  document.title = 'Not found · ' + SiteName;
  markReady();
}

// What the recognizer reads in a reference view: {reference}, the one
// reference its text is, or null; or {book}, the view of the book a name
// alone names (the recognizer reads a book's name only with a chapter).
async function read(view) {
  const { reference } = await question({ op: 'reference', query: view.text });
  if (reference || !view.book) return { reference };
  const first = await question({ op: 'reference', query: view.text + ' 1' });
  if (!first.reference || first.reference.problem !== undefined) return { reference };
  return { book: { kind: 'book', book: place(first.reference.ranges[0].first).book } };
}

// An address that names a passage in another form, read by the recognizer:
// the passage with its own address, or why there is none.
function showReference(view) {
  if (!engineReady()) {
    waitForEngine(view);
    return;
  }
  clear(view);
  read(view).then(({ reference, book }) => {
    if (shown !== view) return;
    if (book) {
      settleAddress(book);
      enter(book);
    } else if (reference && reference.problem === undefined) {
      const target = viewOfPassage(reference);
      settleAddress(target);
      enter(target);
    } else if (reference) {
      showCannot(view, reference.problem + '.');
    } else {
      showCannot(
        view,
        view.path ? 'There is no page at ' + location.pathname + '.' : 'No passage is named “' + view.text + '”.',
      );
    }
  });
}

// Shows a view; inputEvent is the keystroke that led here, to time it.
export function show(view, inputEvent) {
  if (view.kind === 'chapter') {
    showHelp(false);
    showChapter(view, inputEvent);
  } else if (view.kind === 'book') {
    showHelp(false);
    showBookView(view);
  } else if (view.kind === 'reference') {
    showHelp(false);
    showReference(view);
  } else if (view.kind === 'home') {
    showHome(currentMode() === 'search' ? 'Type words to search for.' : 'Type a reference to look up.');
  } else {
    showQuery(view, inputEvent);
  }
}

// Shows a view with the box set for it.
export function enter(view) {
  forgetHelp();
  if (view.kind === 'search' || view.kind === 'lookup') {
    setMode(view.kind);
    if (box.value !== view.query) box.value = view.query;
    if (view.kind === 'search') setSearchChoice(view);
  } else {
    box.value = '';
  }
  pushNextUrl();
  show(view, null);
}
