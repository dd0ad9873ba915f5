// What a view shows, as cursors that hand out one row at a time: verses of
// the reader, search hits and a lookup's messages.
import { chapterName, place, verseName } from './books.js';
import { addressOf, linkSearch } from './address.js';
import { element } from './dom.js';
import { textOf } from './engine_client.js';
import { highlighted } from './highlight.js';
import { dressVerse } from './printed_view.js';

// A verse as the reader shows it: its number, a link to itself, in the
// margin. data-ref holds the reference as the program prints it.
function readingVerse(index) {
  const at = place(index);
  const p = element('p', 'verse');
  p.id = at.book.osis + '.' + at.chapter + '.' + at.verse;
  p.dataset.ref = at.book.code + ' ' + at.chapter + ':' + at.verse;
  const number = element('a', 'vn', String(at.verse));
  number.href = addressOf({ kind: 'chapter', book: at.book, chapter: at.chapter, verse: at.verse, last: at.verse });
  number.setAttribute('aria-label', at.book.name + ' ' + at.chapter + ':' + at.verse);
  p.append(number, ' ', element('span', 'vt', textOf(index)));
  return p;
}

// A search hit: its full reference, a link to the verse in its chapter,
// and its text with the matches marked.
function hitVerse(index, spans) {
  const at = place(index);
  const p = element('p', 'verse hit');
  p.dataset.ref = at.book.code + ' ' + at.chapter + ':' + at.verse;
  const ref = element('a', 'ref', verseName(at));
  ref.href = addressOf({ kind: 'chapter', book: at.book, chapter: at.chapter, verse: at.verse, last: at.verse });
  const text = element('span', 'vt');
  text.append(highlighted(textOf(index), spans));
  p.append(ref, ' ', text);
  return p;
}

// verses: the verses' indexes; matches: for each verse in turn the number
// of its matches, then each one's start and end.
export function searchRows(verses, matches) {
  let next = 0;
  let at = 0;
  return {
    total: verses.length,
    done: () => next >= verses.length,
    take: (target) => {
      const spans = [];
      for (let count = matches[at++]; count > 0; --count, at += 2) spans.push([matches[at], matches[at + 1]]);
      target.append(hitVerse(verses[next++], spans));
    },
  };
}

// A lookup's message, with the references it quotes as links that show
// them as the box reads them.
function messageOf(item) {
  const p = element('p', 'message');
  let at = 0;
  for (const { start, end } of item.references || []) {
    const quoted = item.message.slice(start, end);
    const link = element('a', '', quoted);
    link.href = addressOf(linkSearch(quoted));
    p.append(item.message.slice(at, start), link);
    at = end;
  }
  p.append(item.message.slice(at));
  return p;
}

// Passages with a heading wherever a book or a chapter begins, and the
// lookup's messages in their place.
export function lookupRows(items, total) {
  let item = 0;
  let verse = items.length > 0 && items[0].kind === 'passage' ? items[0].first : 0;
  let shownBook = null;
  let shownChapter = 0;
  return {
    total,
    done: () => item >= items.length,
    take: (target) => {
      const current = items[item];
      if (current.kind === 'message') {
        target.append(messageOf(current));
        shownBook = null;
      } else {
        const at = place(verse);
        if (at.book !== shownBook || at.chapter !== shownChapter) {
          if (at.book !== shownBook) target.append(element('h2', 'book', at.book.name));
          target.append(element('h3', 'chapter', chapterName(at.book, at.chapter)));
          shownBook = at.book;
          shownChapter = at.chapter;
        }
        const row = readingVerse(verse);
        target.append(row);
        dressVerse(row, verse++);
        if (verse <= current.last) return;
      }
      ++item;
      if (item < items.length) {
        if (items[item].kind === 'passage') verse = items[item].first;
        if (current.kind === 'passage') {
          target.append(element('hr', 'passage-break'));
          shownBook = null;
        }
      }
    },
  };
}
