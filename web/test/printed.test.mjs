// A verse as a printed KJV sets it (web/site/src/printed.js), as HTML for
// small verses whose marks show each rule; the text itself never changes.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { partsHtml, printedParts } from '../site/src/printed.js';

const html = (text, printed, words = null) => partsHtml(printedParts(text, printed, words));
// The text a reader copies: the markup and the markers' names gone.
const textOf = (markup) =>
  markup
    .replace(/<[^>]*>/g, '')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&amp;/g, '&');

const cases = [
  {
    name: 'plain text stays plain, escaped',
    text: 'A & B <c>',
    printed: {},
    html: 'A &amp; B &lt;c&gt;',
  },
  {
    name: 'a supplied word inside red is both',
    text: 'Ye fools and blind: for whether is greater?',
    printed: {
      marks: [
        { kind: 'jesus', start: 0, end: 42 },
        { kind: 'added', start: 0, end: 2 },
      ],
    },
    html: '<span class="j add">Ye</span><span class="j"> fools and blind: for whether is greater</span>?',
  },
  {
    name: 'the divine name keeps its first capital, possessive included',
    text: "the LORD's house, O Lord GOD",
    printed: {
      marks: [
        { kind: 'divine-name', start: 4, end: 10 },
        { kind: 'divine-name', start: 25, end: 28 },
      ],
    },
    html:
      'the <span class="dn"><span class="cap">L</span>ORD\'s</span> house, O Lord ' +
      '<span class="dn"><span class="cap">G</span>OD</span>',
  },
  {
    name: 'a note stands after the words it names and holds no text',
    text: 'Blessed are the undefiled in the way',
    printed: {
      marks: [{ kind: 'added', start: 8, end: 11 }],
      notes: [{ at: 25, text: 'undefiled: or, perfect, or, "sincere"' }],
    },
    html:
      'Blessed <span class="add">are</span> the undefiled' +
      '<button class="note" type="button" aria-label="Note" data-note="undefiled: or, perfect, or, &quot;sincere&quot;">' +
      '</button> in the way',
  },
  {
    name: 'poetry lines, a red span across them, a note at the end',
    text: 'I am the way, and the truth: and the life.',
    printed: {
      lines: [0, 14],
      marks: [{ kind: 'jesus', start: 5, end: 32 }],
      notes: [{ at: 42, text: 'life: Gr. zoe' }],
    },
    html:
      '<span class="l">I am <span class="j">the way, </span></span>' +
      '<span class="l"><span class="j">and the truth: and</span> the life.' +
      '<button class="note" type="button" aria-label="Note" data-note="life: Gr. zoe"></button></span>',
  },
  {
    name: "with Strong's on, each tagged word an element around its marks",
    text: 'In the beginning God created the heaven.',
    printed: { marks: [{ kind: 'added', start: 3, end: 6 }], notes: [{ at: 16, text: 'n' }] },
    words: [
      { start: 3, end: 16, strong: ['H7225'] },
      { start: 17, end: 20, strong: ['H430'] },
      { start: 21, end: 28, strong: ['H1254', 'H853'] },
    ],
    html:
      'In <span class="w" data-strong="H7225"><span class="add">the</span> beginning</span>' +
      '<button class="note" type="button" aria-label="Note" data-note="n"></button> ' +
      '<span class="w" data-strong="H430">God</span> <span class="w" data-strong="H1254 H853">created</span>' +
      ' the heaven.',
  },
  {
    name: 'a tagged phrase crossing a poetry line is one word on each line',
    text: 'the heavens and the earth',
    printed: { lines: [0, 16] },
    words: [{ start: 4, end: 25, strong: ['H8064'] }],
    html:
      '<span class="l">the <span class="w" data-strong="H8064">heavens and </span></span>' +
      '<span class="l"><span class="w" data-strong="H8064">the earth</span></span>',
  },
];

for (const c of cases) {
  test(c.name, () => {
    const made = html(c.text, c.printed, c.words);
    assert.equal(made, c.html);
    assert.equal(textOf(made), c.text);
  });
}

test('no marks and no words is the text alone', () => {
  assert.deepEqual(printedParts('Jesus wept.', { marks: [] }, null), ['Jesus wept.']);
  assert.deepEqual(printedParts('Jesus wept.', undefined, []), ['Jesus wept.']);
});
