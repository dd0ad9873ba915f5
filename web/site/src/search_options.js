// The search's choices beside the box: how words are matched (the mode) and
// where (the scope). A typed search matches whole words unless the reader
// picks otherwise; a link says its own.
import { books } from './books.js';
import { $, element } from './dom.js';

// The engine's names of the modes, as the page offers them.
export const SearchModes = [
  ['word', 'Whole words'],
  ['forms', 'All forms'],
  ['substring', 'Letters, as the command line'],
];
// What a link that names no mode searches by: the letters, as links written
// before there were modes did.
export const LinkMode = 'substring';
export const PageSize = 50;

const options = $('search-options');
const modeChoice = $('search-mode');
const scopeBox = $('scope');

for (const [value, label] of SearchModes) {
  const option = element('option', '', label);
  option.value = value;
  modeChoice.append(option);
}
const scopes = $('scopes');
for (const [value, label] of [
  ['OT', 'Old Testament'],
  ['NT', 'New Testament'],
  ...books.map((book) => [book.name, '']),
]) {
  const option = element('option', '', label);
  option.value = value;
  scopes.append(option);
}

export const searchChoice = () => ({ mode: modeChoice.value, scope: scopeBox.value.trim() });

// Shows a search view's choices; a mode the page does not offer leaves the
// choice as it was, and the engine says what is wrong with it.
export function setSearchChoice(view) {
  if (SearchModes.some(([value]) => value === view.mode)) modeChoice.value = view.mode;
  if (scopeBox.value.trim() !== view.scope) scopeBox.value = view.scope;
}

export function showSearchChoice(visible) {
  options.hidden = !visible;
}

// The scope the engine refused is marked so until the next answer.
export function markScope(refused) {
  if (refused) scopeBox.setAttribute('aria-invalid', 'true');
  else scopeBox.removeAttribute('aria-invalid');
}

// changed(immediately): a change of mode or a finished scope at once, a
// scope being typed once the keys pause.
export function watchSearchChoice(changed) {
  let timer = 0;
  modeChoice.addEventListener('change', () => changed(true));
  scopeBox.addEventListener('input', (event) => {
    clearTimeout(timer);
    // A suggestion picked from the list is finished.
    if (event.inputType === 'insertReplacementText' || event.inputType === undefined) changed(true);
    else timer = setTimeout(() => changed(false), 500);
  });
  scopeBox.addEventListener('change', () => {
    clearTimeout(timer);
    changed(true);
  });
  scopeBox.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    clearTimeout(timer);
    changed(true);
  });
}
