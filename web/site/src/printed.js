// A verse's text as a printed King James Bible sets it: the words of Jesus
// in red, supplied words in italics, the divine name in small capitals,
// poetry in lines and the translators' notes as markers; with Strong's
// numbers on, each tagged word an element of its own. The marks change how
// the text looks, never its characters: the text content of what this
// makes is the verse's text.
//
// The same parts serve the page (as DOM nodes) and the prerendered chapter
// pages (as HTML), so they look alike. A part is a string of text or
// {tag, cls, attrs, children}.

// The classes of the kinds of span, as the engine names them.
const KindClasses = { jesus: 'j', added: 'add', 'divine-name': 'dn' };

function makeElement(tag, cls, attrs = {}, children = []) {
  return { tag, cls, attrs, children };
}

// The verse's text cut where anything begins or ends, each piece with what
// lies over it.
function pieces(text, printed, words) {
  const spans = printed?.marks ?? [];
  const lines = printed?.lines ?? [];
  const notes = printed?.notes ?? [];
  const cuts = new Set([0, text.length]);
  for (const span of spans) cuts.add(span.start).add(span.end);
  for (const line of lines) cuts.add(line);
  for (const note of notes) cuts.add(note.at);
  for (const word of words ?? []) cuts.add(word.start).add(word.end);
  const at = [...cuts].filter((cut) => cut >= 0 && cut <= text.length).sort((a, b) => a - b);
  const result = [];
  for (let i = 0; i + 1 < at.length; ++i) {
    const [start, end] = [at[i], at[i + 1]];
    const over = spans.filter((span) => span.start <= start && end <= span.end);
    result.push({
      start,
      end,
      classes: Object.keys(KindClasses)
        .filter((kind) => over.some((span) => span.kind === kind))
        .map((kind) => KindClasses[kind]),
      // The divine name's first letter keeps its full capital.
      capital: over.some((span) => span.kind === 'divine-name' && span.start === start),
      word: (words ?? []).find((word) => word.start <= start && end <= word.end) ?? null,
    });
  }
  return result;
}

function notePart(note) {
  // No text of its own: the marker is drawn by CSS and named for assistive
  // technology, so the verse's text stays as it is.
  return makeElement('button', 'note', { type: 'button', 'aria-label': 'Note', 'data-note': note.text });
}

function piecePart(text, piece) {
  const content = text.slice(piece.start, piece.end);
  if (piece.classes.length === 0) return content;
  const children =
    piece.capital && content.length > 1 ? [makeElement('span', 'cap', {}, [content[0]]), content.slice(1)] : [content];
  return makeElement('span', piece.classes.join(' '), {}, children);
}

// The parts of verse text `text` with its printed marks (as the engine gives
// them: marks, lines, notes) and, when Strong's is on, its tagged words
// ([{start, end, strong}]; null when off).
export function printedParts(text, printed, words) {
  const lines = printed?.lines ?? [];
  const notes = [...(printed?.notes ?? [])].sort((a, b) => a.at - b.at);
  const top = [];
  let line = null; // the poetry line being filled, if the verse has lines
  let group = null; // the tagged word being filled
  let nextNote = 0;
  const target = () => (group ?? line ?? { children: top }).children;
  const closeWord = () => {
    group = null;
  };
  const addNotes = (at, insideWord) => {
    for (; nextNote < notes.length && notes[nextNote].at <= at; ++nextNote) {
      if (!insideWord) closeWord();
      target().push(notePart(notes[nextNote]));
    }
  };
  for (const piece of pieces(text, printed, words)) {
    addNotes(piece.start, group !== null && piece.word === group.word);
    if (lines.includes(piece.start)) {
      closeWord();
      line = makeElement('span', 'l');
      top.push(line);
    }
    if (piece.word === null) {
      closeWord();
    } else if (group === null || group.word !== piece.word) {
      const element = makeElement('span', 'w', { 'data-strong': piece.word.strong.join(' ') });
      target().push(element);
      group = { word: piece.word, children: element.children };
    }
    target().push(piecePart(text, piece));
  }
  addNotes(text.length, false);
  return top;
}

const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };
const escape = (text) => text.replace(/[&<>"]/g, (c) => escapes[c]);

// The parts as HTML, for the prerendered pages.
export function partsHtml(parts) {
  return parts
    .map((part) => {
      if (typeof part === 'string') return escape(part);
      const attrs = Object.entries(part.attrs)
        .map(([name, value]) => ` ${name}="${escape(value)}"`)
        .join('');
      return `<${part.tag} class="${part.cls}"${attrs}>${partsHtml(part.children)}</${part.tag}>`;
    })
    .join('');
}

// The parts as DOM nodes, appended to `parent`.
export function appendParts(parent, parts) {
  for (const part of parts) {
    if (typeof part === 'string') {
      parent.append(part);
      continue;
    }
    const element = document.createElement(part.tag);
    element.className = part.cls;
    for (const [name, value] of Object.entries(part.attrs)) element.setAttribute(name, value);
    appendParts(element, part.children);
    parent.append(element);
  }
}
