// A book's chapters, as a grid of links.
import { addressOf } from './address.js';
import { $, element } from './dom.js';

export function showBook(book) {
  const results = $('results');
  results.append(element('h2', 'book', book.name));
  const grid = element('nav', 'grid');
  grid.setAttribute('aria-label', 'Chapters of ' + book.name);
  book.chapters.forEach((_, i) => {
    const link = element('a', '', String(i + 1));
    link.href = addressOf({ kind: 'chapter', book, chapter: i + 1, verse: 0, last: 0 });
    grid.append(link);
  });
  results.append(grid);
}
