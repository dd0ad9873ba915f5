// The front page: the books, written into the page at build time.
import { $ } from './dom.js';

const home = $('home-page');

export function showHomePage(show) {
  home.hidden = !show;
}
