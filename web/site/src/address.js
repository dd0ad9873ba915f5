// What is shown lives in the address: #John.3 (a chapter), #John.3.16 (a
// verse marked in its chapter), #search=… and #lookup=…. A view is
// {kind: 'home'} | {kind: 'search' | 'lookup', query} |
// {kind: 'chapter', book, chapter, verse, last}.
import { bookOfOsis } from './books.js';

// A chapter's own page names its chapter, the view when the address has none.
const builtIn = document.body.dataset.chapter || '';

export function chapterHash(book, chapter, verse) {
  return '#' + book.osis + '.' + chapter + (verse ? '.' + verse : '');
}

export function hashOf(kind, query) {
  return '#' + kind + '=' + encodeURIComponent(query);
}

function chapterView(text) {
  const match = /^([1-3]?[A-Za-z]+)\.(\d+)(?:\.(\d+)(?:-(\d+))?)?$/.exec(text);
  if (!match) return null;
  const book = bookOfOsis.get(match[1].toLowerCase());
  const chapter = Number(match[2]);
  if (!book || chapter < 1 || chapter > book.chapters.length) return null;
  const count = book.chapters[chapter - 1];
  const verse = match[3] ? Math.min(Math.max(Number(match[3]), 1), count) : 0;
  const last = match[4] ? Math.min(Math.max(Number(match[4]), verse), count) : verse;
  return { kind: 'chapter', book, chapter, verse, last };
}

export function viewOfAddress() {
  const query = /^#(search|lookup)=(.*)$/s.exec(location.hash);
  if (query) {
    try {
      return { kind: query[1], query: decodeURIComponent(query[2]) };
    } catch (error) {
      return { kind: query[1], query: '' };
    }
  }
  return chapterView(location.hash.slice(1)) || chapterView(builtIn) || { kind: 'home' };
}

// The same view gives the same key: what is on the page need not be drawn again.
export function keyOf(view) {
  if (view.kind === 'chapter') return view.book.osis + '.' + view.chapter;
  if (view.kind === 'home') return 'home';
  return view.kind + '=' + view.query;
}

// Typing edits the current history entry; the first edit after a
// navigation makes a new one, so Back returns to the previous query.
// Writing an entry takes the browser milliseconds, as long as a whole
// answer, so while the reader types it is written once the keys pause.
const UrlDelay = 300;
let pushNext = true;
let urlTimer = 0;
let pendingUrl = '';

export function writeUrl(url) {
  clearTimeout(urlTimer);
  urlTimer = 0;
  if (pushNext) history.pushState(null, '', url);
  else history.replaceState(null, '', url);
  pushNext = false;
}

export function writeUrlSoon(url) {
  clearTimeout(urlTimer);
  pendingUrl = url;
  urlTimer = setTimeout(() => writeUrl(pendingUrl), UrlDelay);
}

export function writePendingUrl() {
  if (urlTimer !== 0) writeUrl(pendingUrl);
}

// A navigation makes what typing had still to write stale.
export function dropPendingUrl() {
  clearTimeout(urlTimer);
  urlTimer = 0;
}

// The next write makes a new history entry.
export function pushNextUrl() {
  pushNext = true;
}

// The address of the box's text in mode: the page itself when it is empty.
export function urlOfQuery(mode, text) {
  return text === '' ? location.pathname + location.search : hashOf(mode, text);
}
