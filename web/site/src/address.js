// What is shown lives in the address. Over HTTP a chapter is its own page's
// address, John/3/ under the site's folder, a verse John/3/#John.3.16, a
// book's chapters John/, a search or a lookup #search=… or #lookup=… on the
// front page. From a folder (file://) the page cannot move to another
// address without loading it, so there everything is a fragment: #John.3,
// #John.3.16, #John. A fragment or a path that names a passage in another
// form (#Jn.3.16, #John 3:16, /john/3/, /John/3/16/) is read by the
// recognizer once the engine is in.
//
// A view is {kind: 'home'} | {kind: 'book', book} |
// {kind: 'chapter', book, chapter, verse, last} | {kind: 'lookup', query} |
// {kind: 'search', query, mode, scope, page} (page from 1) |
// {kind: 'reference', text, path, book} (to be read by the recognizer; path:
// read from the path rather than the fragment; book: it may name a book).
import { bookOfOsis } from './books.js';
import { LinkMode } from './search_options.js';
import { siteRoot } from './site_root.js';

export const fromFolder = location.protocol === 'file:';

// The chapter or book a page was built with, when its address does not say.
const builtIn = document.body.dataset.view || '';

const osisBook = (code) => {
  const book = bookOfOsis.get(code.toLowerCase());
  return book && book.osis === code ? book : null;
};

// A passage in OSIS form, the book's code as written: John.3, John.3.16,
// John.3.16-18, John.3.16-John.3.18, John; or verses of one chapter as a
// list: John.3.16,John.3.18-19. Null for anything else.
function osisView(text) {
  const parts = text
    .split(',')
    .map((part) => /^([1-3]?[A-Za-z]+)(?:\.(\d+)(?:\.(\d+)(?:-(?:([1-3]?[A-Za-z]+)\.(\d+)\.)?(\d+))?)?)?$/.exec(part));
  if (parts.some((match) => match === null)) return null;
  const [match] = parts;
  const book = osisBook(match[1]);
  if (!book) return null;
  if (!match[2]) return parts.length === 1 ? { kind: 'book', book } : null;
  const chapter = Number(match[2]);
  if (chapter < 1 || chapter > book.chapters.length) return null;
  const count = book.chapters[chapter - 1];
  const clamp = (verse, least) => Math.min(Math.max(verse, least), count);
  const marks = [];
  for (const [, code, number, verse, endCode, endChapter, end] of parts) {
    if (code !== match[1] || Number(number) !== chapter || !verse) return parts.length === 1 ? chapterView() : null;
    if (endCode !== undefined && (endCode !== code || Number(endChapter) !== chapter)) return null;
    const first = clamp(Number(verse), 1);
    marks.push([first, end ? clamp(Number(end), first) : first]);
  }
  return chapterView(marks);

  function chapterView(ranges = []) {
    const verse = ranges.length > 0 ? ranges[0][0] : 0;
    const last = ranges.length > 0 ? Math.max(...ranges.map(([, end]) => end)) : 0;
    return { kind: 'chapter', book, chapter, verse, last, marks: ranges };
  }
}

function decoded(text) {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

// The Strong's number whose entry the address opens (#strong=H7225), or null.
export function strongOfAddress(url = location) {
  const match = /^#strong=([HG][1-9]\d*)$/.exec(url.hash);
  return match ? match[1] : null;
}

// A plus is a space, as in a form's query: #search=john+3:16.
const formValue = (text) => decoded(text.replace(/\+/g, ' '));

// A search's fragment: #search=love&mode=word&scope=NT&page=2. Only these
// names at its end are read as its choices; an ampersand anywhere else
// belongs to the words.
function searchView(text) {
  const view = { kind: 'search', query: text, mode: LinkMode, scope: '', page: 1 };
  const seen = new Set();
  for (let choice; (choice = /&(mode|scope|page)=([^&]*)$/.exec(view.query)) && !seen.has(choice[1]);) {
    seen.add(choice[1]);
    view.query = view.query.slice(0, choice.index);
    const value = formValue(choice[2]);
    if (choice[1] === 'page') view.page = /^[1-9]\d{0,5}$/.test(value) ? Number(value) : 1;
    else view[choice[1]] = value.trim();
  }
  view.query = formValue(view.query);
  return view;
}

// The search a link to words makes: by letters, the whole Bible, page 1.
export const linkSearch = (query) => ({ kind: 'search', query, mode: LinkMode, scope: '', page: 1 });

// The view a fragment names, or null for none (#strong=H7225 opens an
// entry over the page's own view).
function viewOfHash(hash) {
  if (/^#strong=/.test(hash)) return null;
  const query = /^#(search|lookup)=(.*)$/s.exec(hash);
  if (query) return query[1] === 'search' ? searchView(query[2]) : { kind: 'lookup', query: formValue(query[2]) };
  if (hash.length <= 1) return null;
  return osisView(hash.slice(1)) || { kind: 'reference', text: decoded(hash.slice(1)), path: false };
}

// The path under the site's folder as a reference view, read as the reader
// would write a passage: John/3/16 is John 3:16, and a path of one name may
// be a book's.
function pathView(path) {
  const parts = decoded(path)
    .split('/')
    .filter((part) => part !== '' && part !== 'index.html');
  const numbered = parts.length === 3 && /^\d+$/.test(parts[1]) && /^\d+$/.test(parts[2]);
  const text = numbered ? parts[0] + ' ' + parts[1] + ':' + parts[2] : parts.join(' ');
  return { kind: 'reference', text, path: true, book: parts.length === 1 };
}

// The view of the path under the site's folder, or null for the front page.
function viewOfPath(url) {
  if (fromFolder || !url.pathname.startsWith(siteRoot.pathname)) return null;
  const path = url.pathname.slice(siteRoot.pathname.length);
  if (path === '' || path === 'index.html') return null;
  const match = /^([1-3]?[A-Za-z]+)\/(?:(\d+)\/)?(?:index\.html)?$/.exec(path);
  const view = match && osisView(match[1] + (match[2] ? '.' + match[2] : ''));
  return view && String(view.chapter || '') === (match[2] || '') ? view : pathView(path);
}

// The view of an address, the page's own unless given.
export function viewOfAddress(url = location) {
  // A verse's fragment on its chapter's page names the chapter too.
  return viewOfHash(url.hash) || viewOfPath(url) || (fromFolder && osisView(builtIn)) || { kind: 'home' };
}

// The same view gives the same key: what is on the page need not be drawn again.
export function keyOf(view) {
  if (view.kind === 'chapter') return view.book.osis + '.' + view.chapter;
  if (view.kind === 'book') return view.book.osis;
  if (view.kind === 'home') return 'home';
  if (view.kind === 'reference') return 'reference=' + view.text;
  if (view.kind === 'search') return 'search=' + view.query + '\n' + view.mode + '\n' + view.scope + '\n' + view.page;
  return view.kind + '=' + view.query;
}

// A view's passage in OSIS form, a range's end written short: John.3.16-18.
function osisOf(view) {
  if (view.kind === 'book') return view.book.osis;
  const chapter = view.book.osis + '.' + view.chapter;
  const marks = marksOf(view);
  if (marks.length === 0) return chapter;
  return marks.map(([first, last]) => chapter + '.' + first + (last > first ? '-' + last : '')).join(',');
}

// The verses a chapter's view marks, as [first, last] ranges.
export function marksOf(view) {
  if (view.marks) return view.marks;
  return view.verse ? [[view.verse, view.last || view.verse]] : [];
}

// The address of a view, as a link on the page writes it.
export function addressOf(view) {
  if (view.kind === 'search' || view.kind === 'lookup') {
    if (view.query === '') return fromFolder ? location.pathname : siteRoot.pathname;
    return (
      (fromFolder ? '' : siteRoot.pathname) + '#' + view.kind + '=' + encodeURIComponent(view.query) + choicesOf(view)
    );
  }
  if (view.kind === 'home') return fromFolder ? new URL('index.html', siteRoot).href : siteRoot.pathname;
  if (fromFolder) return '#' + osisOf(view);
  const page = siteRoot.pathname + view.book.osis + '/' + (view.kind === 'chapter' ? view.chapter + '/' : '');
  return view.kind === 'chapter' && view.verse ? page + '#' + osisOf(view) : page;
}

// A search's choices as its address writes them: the mode unless it is the
// one a link without it means, the scope and the page when they are not
// the whole Bible and the first.
function choicesOf(view) {
  if (view.kind !== 'search') return '';
  let choices = '';
  if (view.mode !== undefined && view.mode !== LinkMode) choices += '&mode=' + encodeURIComponent(view.mode);
  if (view.scope) choices += '&scope=' + encodeURIComponent(view.scope);
  if (view.page > 1) choices += '&page=' + view.page;
  return choices;
}

// The full address of a view, to copy or share.
export const fullAddressOf = (view) => new URL(addressOf(view), location.href).href;

// The view of a link's target when the page can show it itself, else null.
export function viewOfLink(url) {
  if (url.origin !== location.origin || !url.pathname.startsWith(siteRoot.pathname)) return null;
  if (fromFolder && url.pathname !== location.pathname) return null;
  return viewOfAddress(url);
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
  if (new URL(url, location.href).href === location.href) return;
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

// The address names what is shown, without a new history entry: a link in
// another form once read, a chapter's page after a verse's mark is gone.
export function settleAddress(view) {
  dropPendingUrl();
  const url = addressOf(view);
  if (new URL(url, location.href).href !== location.href) history.replaceState(null, '', url);
}
