// Going to a view: the box shows its query (or nothing), the address names
// it, and the view is shown.
import {
  addressOf,
  dropPendingUrl,
  fromFolder,
  pushNextUrl,
  settleAddress,
  viewOfAddress,
  writeUrl,
} from './address.js';
import { $ } from './dom.js';
import { engineReady } from './engine_client.js';
import { forgetHelp } from './help.js';
import { setMode } from './mode.js';
import { setSearchChoice } from './search_options.js';
import { show } from './view.js';

const box = $('box');

// Shows a view with the box set for it.
export function enter(view) {
  forgetHelp();
  if (view.kind === 'search' || view.kind === 'lookup') {
    setMode(view.kind);
    if (box.value !== view.query) box.value = view.query;
    if (view.kind === 'search') setSearchChoice(view);
  } else {
    box.value = '';
  }
  pushNextUrl();
  show(view, null);
}

// Shows the view of the address, which the browser has just changed; an
// address in another form for the same view (#John.3 on the front page,
// #search=john+3:16) becomes the view's own.
export function applyAddress() {
  const view = viewOfAddress();
  if (view.kind === 'reference' || view.kind === 'home') dropPendingUrl();
  else settleAddress(view);
  enter(view);
}

// Goes to a view as a link does: a new history entry.
export function navigate(view) {
  dropPendingUrl();
  pushNextUrl();
  writeUrl(addressOf(view));
  enter(view);
}

// Links to what the page can show itself are followed without loading it
// again; a click with a modifier key is the browser's.
export function watchLinks(viewOfLink) {
  document.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0) return;
    if (event.metaKey || event.ctrlKey || event.shiftKey || event.altKey) return;
    const a = event.target instanceof Element ? event.target.closest('a[href]') : null;
    if (a === null || a.target || a.hasAttribute('download')) return;
    const view = viewOfLink(new URL(a.href));
    // Until the engine is in, another chapter's own page comes sooner.
    if (view === null || (view.kind === 'chapter' && !engineReady() && !fromFolder)) return;
    event.preventDefault();
    navigate(view);
  });
}
