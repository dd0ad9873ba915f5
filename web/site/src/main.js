// The page's start: the view of the address at once (a chapter's own page
// keeps the text it was built with), the engine once the page has loaded.
import { settleAddress, strongOfAddress, viewOfAddress, viewOfLink } from './address.js';
import { startingView, watchBox } from './box.js';
import { watchPickers } from './chapter_bar.js';
import { $ } from './dom.js';
import { startEngine } from './engine_client.js';
import { watchHelpButton } from './help.js';
import { setMode } from './mode.js';
import { setSearchChoice } from './search_options.js';
import { navigate, watchLinks } from './navigate.js';
import { watchScrolling } from './render.js';
import { watchTaps } from './selection.js';
import { shows, watchSettings, watchStrong } from './settings.js';
import { redressShown } from './printed_view.js';
import { showEntries, watchStudyPanel } from './study_panel.js';
import { watchSharing } from './share.js';
import { watchTurning } from './turning.js';
import { siteRoot } from './site_root.js';
import { watchUpdates } from './update.js';
import { show, showFailure, showLoading } from './view.js';

// The page's own relative addresses (its icons and links; the manifest's is
// absolute from the start) are
// made absolute as they stand, since the address moves from page to page
// without the page being loaded again.
for (const e of document.querySelectorAll('link[rel$=icon], a[href]:not([href^="#"])')) e.setAttribute('href', e.href);

const box = $('box');
const initial = viewOfAddress();
if (initial.kind === 'search' || initial.kind === 'lookup') {
  setMode(initial.kind);
  box.value = initial.query;
  if (initial.kind === 'search') setSearchChoice(initial);
} else {
  setMode('search');
}
if (initial.kind === 'home') box.focus();
watchScrolling();
watchPickers(navigate);
watchSharing();
watchTaps();
watchTurning();
watchSettings();
watchStudyPanel();
watchStrong(redressShown);
watchHelpButton();
watchBox();
watchLinks(viewOfLink);
// #strong=H7225 opens that entry over the page's view, whose address then
// takes the fragment's place.
const strong = strongOfAddress();
if (initial.kind !== 'reference' && initial.kind !== 'home') settleAddress(initial);
show(initial, null);
// A chapter's own page comes with its marks; the words' numbers, when the
// reader wants them, are asked for (once the engine is in).
if (shows('strong')) redressShown();
if (strong !== null) showEntries([strong], strong, null);
document.documentElement.classList.remove('has-view');
startEngine({
  progress: showLoading,
  ready: () => show(startingView(), null),
  failed: showFailure,
});
if ('serviceWorker' in navigator && location.protocol !== 'file:')
  navigator.serviceWorker
    .register(new URL('sw.js', siteRoot))
    .then(watchUpdates)
    .catch(() => {});
