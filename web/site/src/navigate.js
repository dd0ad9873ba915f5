// Going to a view from an address: the one the browser has just changed, or
// a link's, as a new history entry.
import {
  addressOf,
  dropPendingUrl,
  fromFolder,
  pushNextUrl,
  settleAddress,
  viewOfAddress,
  writeUrl,
} from './address.js';
import { engineReady } from './engine_client.js';
import { enter } from './view.js';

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
