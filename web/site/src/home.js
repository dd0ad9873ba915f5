// The front page: where the reader left off, and the books under their
// testaments, written into the page at build time.
import { addressOf } from './address.js';
import { bookOfOsis, chapterName } from './books.js';
import { $ } from './dom.js';

const home = $('home-page');
const Kept = 'lumo-last-chapter';

// The chapter last shown, kept on the device.
export function keepPlace(view) {
  try {
    localStorage.setItem(Kept, view.book.osis + '.' + view.chapter);
  } catch {
    // Storage refused: the front page offers the start.
  }
}

function keptPlace() {
  let kept = null;
  try {
    kept = localStorage.getItem(Kept);
  } catch {
    return null;
  }
  const [osis, number] = (kept || '').split('.');
  const book = bookOfOsis.get((osis || '').toLowerCase());
  const chapter = Number(number);
  return book && chapter >= 1 && chapter <= book.chapters.length ? { book, chapter } : null;
}

export function showHomePage(show) {
  home.hidden = !show;
  const place = show ? keptPlace() : null;
  if (place === null) return;
  const link = $('continue').querySelector('a');
  link.href = addressOf({ kind: 'chapter', book: place.book, chapter: place.chapter, verse: 0, last: 0 });
  link.textContent = 'Continue reading ' + chapterName(place.book, place.chapter);
}
