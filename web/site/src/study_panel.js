// The panel over the foot of the page that shows a translators' note or
// the Strong's lexicon entries of a word: its number, lemma,
// transliteration, pronunciation, derivation, definition, the KJV's
// renderings, and a link that searches the number. The lexicon is asked of
// the engine when an entry is first wanted.
import { strongOfAddress } from './address.js';
import { $, element } from './dom.js';
import { question } from './engine_client.js';

const panel = $('study');
const title = $('study-title');
const body = $('study-body');
let opener = null; // what the reader tapped: it shows as open while the panel does

function open(heading, from) {
  close();
  title.textContent = heading;
  body.textContent = '';
  panel.hidden = false;
  opener = from;
  if (from) {
    from.classList.add('open');
    if (from.tagName === 'BUTTON') from.setAttribute('aria-expanded', 'true');
  }
}

export function close() {
  panel.hidden = true;
  if (opener) {
    opener.classList.remove('open');
    if (opener.tagName === 'BUTTON') opener.setAttribute('aria-expanded', 'false');
    opener = null;
  }
}

export const isOpen = () => !panel.hidden;

// A note's text, its catchword (the words before the first colon) set apart.
export function showNote(button) {
  open('Note', button);
  const text = button.dataset.note;
  const colon = text.indexOf(':');
  const p = element('p');
  if (colon > 0) p.append(element('b', '', text.slice(0, colon)), text.slice(colon));
  else p.append(text);
  body.append(p);
  $('study-close').focus();
}

// Text whose Strong's numbers ("from H7218", "compare G5368") link to their entries.
function linked(text) {
  const fragment = document.createDocumentFragment();
  let at = 0;
  for (const match of text.matchAll(/\b[HG][1-9]\d*\b/g)) {
    fragment.append(text.slice(at, match.index));
    const link = element('a', '', match[0]);
    link.href = '#strong=' + match[0];
    fragment.append(link);
    at = match.index + match[0].length;
  }
  fragment.append(text.slice(at));
  return fragment;
}

function entryOf(entry) {
  const section = element('section', 'entry');
  const head = element('p');
  head.append(element('b', '', entry.number), ' ', element('span', 'lemma', entry.lemma), ' ');
  head.append(element('i', '', entry.transliteration), ' ', element('span', 'muted', '(' + entry.pronunciation + ')'));
  const facts = element('dl');
  for (const [name, text] of [
    ['Derivation', entry.derivation],
    ['Definition', entry.definition],
  ]) {
    if (!text) continue;
    const dd = element('dd');
    dd.append(linked(text));
    facts.append(element('dt', '', name), dd);
  }
  if (entry.renderings.length > 0) {
    facts.append(
      element('dt', '', 'In the KJV'),
      element('dd', '', entry.renderings.map((r) => r.text + ' (' + r.count + ')').join(', ')),
    );
  }
  const find = element('a', 'find', 'Find every verse with ' + entry.number);
  find.href = '#search=strong:' + entry.number;
  section.append(head, facts, find);
  return section;
}

// The entries of `numbers`; `heading` names what was tapped, `from` is the
// word's element (or null for an address such as #strong=H7225).
export function showEntries(numbers, heading, from) {
  open(heading, from);
  const pending = element('p', 'muted', 'Looking it up…');
  body.append(pending);
  $('study-close').focus();
  Promise.all(numbers.map((number) => question({ op: 'lexicon', number }))).then((replies) => {
    if (title.textContent !== heading || panel.hidden) return;
    pending.remove();
    for (const [i, reply] of replies.entries()) {
      if (reply.entry) body.append(entryOf(reply.entry));
      else body.append(element('p', 'message', reply.error ?? 'There is no entry for ' + numbers[i] + '.'));
    }
  });
}

export function watchStudyPanel() {
  $('study-close').addEventListener('click', close);
  // A number in an entry opens its own entry in the panel.
  body.addEventListener('click', (event) => {
    const link = event.target.closest('a[href^="#strong="]');
    if (link === null) return;
    event.preventDefault();
    const number = link.getAttribute('href').slice('#strong='.length);
    showEntries([number], number, null);
  });
  window.addEventListener('hashchange', () => {
    const number = strongOfAddress();
    if (number !== null) showEntries([number], number, null);
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && isOpen()) close();
  });
}
