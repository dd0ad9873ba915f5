// The box and its mode switch: results follow the keys, the address follows
// once they pause; Escape clears the box, Enter puts a phone's keyboard away.
import {
  addressOf,
  dropPendingUrl,
  pushNextUrl,
  viewOfAddress,
  writePendingUrl,
  writeUrl,
  writeUrlSoon,
} from './address.js';
import { $ } from './dom.js';
import { currentMode, modeInputs, setMode, viewOfBox } from './mode.js';
import { applyAddress, navigate } from './navigate.js';
import { watchSearchChoice } from './search_options.js';
import { isShown, show, shownView } from './view.js';

// A one-letter search matches nearly every verse; while typing, it waits
// this long for the next letter.
const OneLetterDelay = 400;
const box = $('box');
let typingTimer = 0;

// The view the page opens with: the box's text if the reader typed while it
// loaded, otherwise the address's (with its page of results).
export function startingView() {
  const address = viewOfAddress();
  const untouched = address.kind === currentMode() && address.query === box.value;
  return box.value !== '' && !untouched ? viewOfBox() : address;
}

function typed(event) {
  clearTimeout(typingTimer);
  const view = viewOfBox();
  if (currentMode() === 'search' && box.value.trim().length === 1) {
    typingTimer = setTimeout(() => show(view, null), OneLetterDelay);
  } else {
    show(view, event);
  }
  writeUrlSoon(addressOf(viewOfBox()));
}

export function watchBox() {
  box.addEventListener('input', typed);
  box.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && (box.value !== '' || shownView().kind !== 'home')) {
      navigate({ kind: 'home' });
      event.preventDefault();
    }
  });
  $('query').addEventListener('submit', (event) => {
    event.preventDefault();
    writePendingUrl();
    pushNextUrl();
    clearTimeout(typingTimer);
    if (!isShown(viewOfBox())) show(viewOfBox(), null);
    // On a phone, Enter puts the keyboard away to show the results.
    box.blur();
  });
  // A click on the switch sends the reader back to the box; arrow keys on it
  // leave the focus where it is, so that they keep working.
  let switchClicked = false;
  document.querySelector('.mode').addEventListener('pointerdown', () => {
    switchClicked = true;
  });
  for (const input of Object.values(modeInputs)) {
    input.addEventListener('change', () => {
      setMode(input.value);
      pushNextUrl();
      writeUrl(addressOf(viewOfBox()));
      show(box.value === '' ? { kind: 'home' } : viewOfBox(), null);
      if (switchClicked) box.focus();
      switchClicked = false;
    });
  }
  // / returns to the box from anywhere but a field.
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    const typing =
      (target instanceof HTMLInputElement && target.type !== 'radio') || target instanceof HTMLSelectElement;
    if (event.key === '/' && !typing && !event.ctrlKey && !event.metaKey && !event.altKey) {
      event.preventDefault();
      box.focus();
      box.select();
    }
  });
  // Another mode or scope searches again from the first page: a new entry
  // in the history once the choice is made.
  watchSearchChoice((finished) => {
    const view = viewOfBox();
    if (view.query.trim() === '') return;
    if (!isShown(view)) show(view, null);
    if (finished) {
      pushNextUrl();
      writeUrl(addressOf(view));
    } else {
      writeUrlSoon(addressOf(view));
    }
  });
  window.addEventListener('hashchange', applyAddress);
  window.addEventListener('pagehide', writePendingUrl);
  window.addEventListener('popstate', () => {
    dropPendingUrl();
    if (!isShown(viewOfAddress())) applyAddress();
  });
}
