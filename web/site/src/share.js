// Copy and share: a marked verse or a selection inside one chapter offers
// its text with its reference, a link to it, and the system's share sheet.
import { fullAddressOf, marksOf } from './address.js';
import { bookOfOsis, chapterVerses } from './books.js';
import { $, element } from './dom.js';
import { question } from './engine_client.js';

const share = $('share');
const shareRef = $('share-ref');
const shareSend = $('share-send');
const status = $('status');
let sharing = null; // {reference, text, url}

// The part of a verse's text inside range, the whole text when none is.
function partOf(text, range) {
  const whole = text.textContent;
  const upTo = (container, offset) => {
    const r = document.createRange();
    r.selectNodeContents(text);
    r.setEnd(container, offset);
    return r.toString().length;
  };
  const from = range && text.contains(range.startContainer) ? upTo(range.startContainer, range.startOffset) : 0;
  const to = range && text.contains(range.endContainer) ? upTo(range.endContainer, range.endOffset) : whole.length;
  return whole.slice(from, to);
}

// The verses as text, each after its number when there are more than one.
function versesText(book, chapter, verses, range) {
  const lines = [];
  for (const v of verses) {
    const p = document.getElementById(book.osis + '.' + chapter + '.' + v);
    if (p !== null) lines.push((verses.length > 1 ? v + ' ' : '') + partOf(p.querySelector('.vt'), range).trim());
  }
  return lines.join('\n');
}

// Offers the verses a chapter's view marks; range: the reader's selection,
// if the passage is one. The reference is the engine's readable form, the
// one the page uses everywhere; resolves to it, or to null when something
// else was offered meanwhile.
export function shareVerses(view, range) {
  const { book, chapter } = view;
  const marks = marksOf(view);
  const verses = marks.flatMap(([first, last]) => Array.from({ length: last - first + 1 }, (_, i) => first + i));
  const offered = {
    reference: null,
    text: versesText(book, chapter, verses, range),
    url: fullAddressOf(view),
  };
  sharing = offered;
  const start = chapterVerses(book, chapter).first;
  const ranges = marks.map(([first, last]) => ({ first: start + first - 1, last: start + last - 1 }));
  return question({ op: 'format', ranges }).then(({ display }) => {
    if (sharing !== offered) return null;
    offered.reference = display;
    shareRef.textContent = display;
    shareSend.hidden = typeof navigator.share !== 'function';
    share.hidden = false;
    return display;
  });
}

// The verses with their reference, as they are copied.
const quoted = (offered) => offered.text + '\n— ' + offered.reference + ' (KJV)';

export function hideShare() {
  share.hidden = true;
  sharing = null;
}

function fallbackCopy(text) {
  const area = element('textarea');
  area.value = text;
  area.setAttribute('readonly', '');
  area.className = 'hidden';
  document.body.append(area);
  area.select();
  const ok = document.execCommand('copy');
  area.remove();
  return ok;
}

function copied(text, what) {
  const done = () => {
    status.textContent = what + ' copied';
  };
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(text).then(done, () => fallbackCopy(text) && done());
  else if (fallbackCopy(text)) done();
}

function verseOf(node) {
  const e = node && (node.nodeType === 1 ? node : node.parentElement);
  return e && e.closest ? e.closest('#results .verse[id]') : null;
}

// A selection inside one chapter offers itself for copying and sharing.
function selectionChanged() {
  const selection = document.getSelection();
  if (selection.isCollapsed || selection.rangeCount === 0) return;
  const start = verseOf(selection.anchorNode);
  const end = verseOf(selection.focusNode);
  if (start === null || end === null) return;
  const [a, b] = [start.id.split('.'), end.id.split('.')];
  if (a[0] !== b[0] || a[1] !== b[1]) return;
  const book = bookOfOsis.get(a[0].toLowerCase());
  const first = Math.min(Number(a[2]), Number(b[2]));
  const last = Math.max(Number(a[2]), Number(b[2]));
  const view = { kind: 'chapter', book, chapter: Number(a[1]), verse: first, last, marks: [[first, last]] };
  shareVerses(view, selection.getRangeAt(0));
}

export function watchSharing() {
  $('share-copy').addEventListener('click', () => {
    if (sharing) copied(quoted(sharing), sharing.reference);
  });
  $('share-link').addEventListener('click', () => {
    if (sharing) copied(sharing.url, 'Link to ' + sharing.reference);
  });
  shareSend.addEventListener('click', () => {
    if (sharing) navigator.share({ title: sharing.reference, text: quoted(sharing), url: sharing.url }).catch(() => {});
  });
  $('share-close').addEventListener('click', hideShare);
  document.addEventListener('selectionchange', selectionChanged);
}
