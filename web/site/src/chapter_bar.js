// The chapter bars: previous, the book and chapter pickers and next above
// the text; the neighbours by name below it.
import { bookOfOsis, chapterName, neighbour } from './books.js';
import { addressOf } from './address.js';
import { $ } from './dom.js';

const readerNav = $('reader-nav');
const readerFoot = $('reader-foot');
const pickBook = $('pick-book');
const pickChapter = $('pick-chapter');

// The bar above the text has arrows only; the one below names the chapter.
function setLink(a, target, arrow, named) {
  a.hidden = target === null;
  if (target === null) return;
  const name = chapterName(target.book, target.chapter);
  a.href = addressOf({ kind: 'chapter', book: target.book, chapter: target.chapter, verse: 0, last: 0 });
  a.textContent = named ? (arrow === 'prev' ? '‹ ' + name : name + ' ›') : arrow === 'prev' ? '‹' : '›';
  if (named) a.removeAttribute('aria-label');
  else a.setAttribute('aria-label', (arrow === 'prev' ? 'Previous chapter, ' : 'Next chapter, ') + name);
}

export function showChapterBar(view) {
  readerNav.hidden = false;
  const prev = neighbour(view.book, view.chapter, -1);
  const next = neighbour(view.book, view.chapter, 1);
  setLink($('prev'), prev, 'prev', false);
  setLink($('next'), next, 'next', false);
  setLink($('foot-prev'), prev, 'prev', true);
  setLink($('foot-next'), next, 'next', true);
  pickBook.value = view.book.osis;
  if (pickChapter.dataset.book !== view.book.osis) {
    pickChapter.textContent = '';
    view.book.chapters.forEach((_, i) => pickChapter.add(new Option(String(i + 1))));
    pickChapter.dataset.book = view.book.osis;
  }
  pickChapter.value = String(view.chapter);
}

export function hideChapterBars() {
  readerNav.hidden = true;
  readerFoot.hidden = true;
}

// The bar below comes once the whole chapter is in.
export function showFootBar(show) {
  readerFoot.hidden = !show;
}

// goTo(view) takes the reader to the chapter picked.
export function watchPickers(goTo) {
  const go = (chapter) =>
    goTo({ kind: 'chapter', book: bookOfOsis.get(pickBook.value.toLowerCase()), chapter, verse: 0, last: 0 });
  pickBook.addEventListener('change', () => go(1));
  pickChapter.addEventListener('change', () => go(Number(pickChapter.value)));
}
