// The box's mode: search or look up.
import { $ } from './dom.js';
import { searchChoice, showSearchChoice } from './search_options.js';

export const modeInputs = { search: $('mode-search'), lookup: $('mode-lookup') };
const placeholders = { search: 'god world loved, {a phrase}', lookup: 'Jn 3:16; Ps 23' };
const labels = { search: 'Words to search for', lookup: 'References to look up' };
const box = $('box');
const boxLabel = $('box-label');
let mode = 'search';

export const currentMode = () => mode;

export function setMode(next) {
  mode = next;
  modeInputs[next].checked = true;
  box.placeholder = placeholders[next];
  boxLabel.textContent = labels[next];
  box.setAttribute('enterkeyhint', next === 'search' ? 'search' : 'go');
  showSearchChoice(next === 'search');
}

// What the box asks for, as a view of the page.
export function viewOfBox() {
  if (mode === 'search') return { kind: 'search', query: box.value, ...searchChoice(), page: 1 };
  return { kind: mode, query: box.value };
}
