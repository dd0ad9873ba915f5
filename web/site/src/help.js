// The help: its examples and book names are written into the page at build
// time; the page only shows and hides it.
import { $ } from './dom.js';

const help = $('help');
const helpToggle = $('help-toggle');
let wanted = false; // asked for with the Help button

export function showHelp(show) {
  help.hidden = !show;
  helpToggle.setAttribute('aria-expanded', String(show));
}

// Shows the help if the reader asked for it.
export const showHelpIfWanted = () => showHelp(wanted);

// A navigation puts it away.
export function forgetHelp() {
  wanted = false;
}

export function watchHelpButton() {
  helpToggle.addEventListener('click', () => {
    wanted = help.hidden;
    showHelp(wanted);
    if (wanted) window.scrollTo(0, 0);
  });
}
