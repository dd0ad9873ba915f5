// The books as the engine gives them, written into the page at build time so
// that headings, the picker and chapter links need no engine; and where every
// chapter and verse lies, chapters counted through the Bible from 0.
import table from 'generated:books.json';

export const books = table;
export const bookOfOsis = new Map(books.map((book) => [book.osis.toLowerCase(), book]));

// Verse index of the first verse of every chapter, and the book of every chapter.
const chapterStart = [0];
const chapterBook = [];
for (const book of books) {
  book.firstChapter = chapterBook.length;
  for (const count of book.chapters) {
    chapterBook.push(book);
    chapterStart.push(chapterStart[chapterStart.length - 1] + count);
  }
}
const verseTotal = chapterStart[chapterStart.length - 1];
const verseChapter = new Uint16Array(verseTotal);
for (let c = 0; c + 1 < chapterStart.length; ++c) verseChapter.fill(c, chapterStart[c], chapterStart[c + 1]);

// Book, chapter and verse of a verse index.
export function place(index) {
  const serial = verseChapter[index];
  const book = chapterBook[serial];
  return { book, chapter: serial - book.firstChapter + 1, verse: index - chapterStart[serial] + 1 };
}

// The verse indexes of a chapter's first and last verse.
export function chapterVerses(book, chapter) {
  const serial = book.firstChapter + chapter - 1;
  return { first: chapterStart[serial], last: chapterStart[serial + 1] - 1 };
}

// The chapter step chapters away through the whole Bible, or null.
export function neighbour(book, chapter, step) {
  const serial = book.firstChapter + chapter - 1 + step;
  if (serial < 0 || serial >= chapterBook.length) return null;
  const other = chapterBook[serial];
  return { book: other, chapter: serial - other.firstChapter + 1 };
}

export function chapterName(book, chapter) {
  return book.heading + ' ' + chapter;
}

// A verse cited as the library writes it: "Psalm 23:1", and "Jude 3" for a
// book of one chapter.
export function verseName({ book, chapter, verse }) {
  return book.chapters.length === 1 ? book.heading + ' ' + verse : chapterName(book, chapter) + ':' + verse;
}
