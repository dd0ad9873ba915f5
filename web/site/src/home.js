// The front page: the verse of the day, where the reader left off, and the
// books under their testaments, written into the page at build time.
import { addressOf } from './address.js';
import { bookOfOsis, chapterName, place } from './books.js';
import { $ } from './dom.js';
import { question, textOf } from './engine_client.js';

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

// The verse of the day from the library's list, as lumo_serve's /v1/votd
// gives it for the same date of the UTC calendar; asked again only when the
// day has turned.
export function showVerseOfTheDay() {
  const votd = $('votd');
  const today = new Date().toISOString().slice(0, 10);
  if (votd.dataset.date === today) return;
  question({ op: 'votd', date: today }).then((reply) => {
    if (reply.error !== undefined) return;
    const first = place(reply.first);
    const last = place(reply.last);
    const texts = [];
    for (let index = reply.first; index <= reply.last; ++index) texts.push(textOf(index));
    $('votd-text').textContent = texts.join(' ');
    const link = $('votd-ref');
    link.textContent = reply.reference;
    link.href = addressOf({
      kind: 'chapter',
      book: first.book,
      chapter: first.chapter,
      verse: first.verse,
      last: last.verse === first.verse ? 0 : last.verse,
    });
    votd.dataset.date = today;
  });
}
