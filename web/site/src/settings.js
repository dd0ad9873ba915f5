// The reader's text size, theme (the system's, light or dark) and what the
// text shows (red letters, italics, notes, Strong's numbers), kept on the
// device; the page's first script applies them before the first paint.
import { $ } from './dom.js';

const Scales = [0.85, 1, 1.15, 1.3, 1.5, 1.75];
const root = document.documentElement;

function stored(name) {
  try {
    return localStorage.getItem(name);
  } catch {
    return null;
  }
}

function store(name, value) {
  try {
    localStorage.setItem(name, value);
  } catch {
    // Storage refused: the choice holds for this page only.
  }
}

function currentScale() {
  const scale = Number(stored('lumo-text-scale'));
  return Scales.includes(scale) ? scale : 1;
}

function showScale(scale) {
  root.style.setProperty('--text-scale', String(scale));
  $('size').textContent = Math.round(scale * 100) + '%';
  $('smaller').disabled = scale === Scales[0];
  $('larger').disabled = scale === Scales[Scales.length - 1];
}

function step(by) {
  const scale = Scales[Math.min(Math.max(Scales.indexOf(currentScale()) + by, 0), Scales.length - 1)];
  store('lumo-text-scale', String(scale));
  showScale(scale);
}

function setTheme(theme) {
  if (theme === 'system') delete root.dataset.theme;
  else root.dataset.theme = theme;
  store('lumo-theme', theme);
}

// What the text shows besides its words: on unless switched off, but
// Strong's numbers, off unless switched on. The root's classes say so.
const Shown = { red: true, italics: true, notes: true, strong: false };
const classOf = (name) => (name === 'strong' ? 'strong' : 'no-' + name);

export const shows = (name) => root.classList.contains(classOf(name)) === (name === 'strong');

let onStrong = () => {};

// changed(on) is called when the reader switches Strong's numbers.
export function watchStrong(changed) {
  onStrong = changed;
}

function setShown(name, on) {
  root.classList.toggle(classOf(name), name === 'strong' ? on : !on);
  store('lumo-show-' + name, on ? '1' : '0');
  if (name === 'strong') onStrong(on);
}

export function watchSettings() {
  const panel = $('settings');
  const toggle = $('settings-toggle');
  showScale(currentScale());
  const theme = stored('lumo-theme');
  $('theme-' + (theme === 'light' || theme === 'dark' ? theme : 'system')).checked = true;
  toggle.addEventListener('click', () => {
    panel.hidden = !panel.hidden;
    toggle.setAttribute('aria-expanded', String(!panel.hidden));
  });
  $('smaller').addEventListener('click', () => step(-1));
  $('larger').addEventListener('click', () => step(1));
  for (const input of panel.querySelectorAll('input[name=theme]'))
    input.addEventListener('change', () => setTheme(input.value));
  for (const name of Object.keys(Shown)) {
    const input = $('show-' + name);
    input.checked = shows(name);
    input.addEventListener('change', () => setShown(name, input.checked));
  }
}
