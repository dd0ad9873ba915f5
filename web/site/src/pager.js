// The pages of a search's results: where this one stands among them, and
// links to the one before and the one after, which the address keeps.
import { addressOf } from './address.js';
import { grouped } from './count.js';
import { $ } from './dom.js';
import { PageSize } from './search_options.js';

const pager = $('pager');
const previous = $('page-prev');
const next = $('page-next');
const place = $('page-place');

export const offsetOf = (view) => (view.page - 1) * PageSize;

function link(a, view, page) {
  a.hidden = page === null;
  if (page !== null) a.href = addressOf({ ...view, page });
}

// count: the verses of the whole result.
export function showPager(view, count) {
  const pages = Math.max(1, Math.ceil(count / PageSize));
  if (pages === 1 && view.page === 1) {
    hidePager();
    return;
  }
  const first = offsetOf(view) + 1;
  const last = Math.min(first + PageSize - 1, count);
  place.textContent =
    first <= count
      ? 'Verses ' + grouped(first) + '–' + grouped(last) + ' of ' + grouped(count)
      : 'Page ' + grouped(view.page) + ' of ' + grouped(pages) + ' holds none';
  link(previous, view, view.page > 1 ? Math.min(view.page - 1, pages) : null);
  link(next, view, view.page < pages ? view.page + 1 : null);
  pager.hidden = false;
}

export function hidePager() {
  pager.hidden = true;
}
