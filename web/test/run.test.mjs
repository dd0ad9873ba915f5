// run() against the real lumo_app: the same bytes on standard output, and the
// same diagnostic where the program exits with status 101.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { helpData, loadLumo, native, nativeRaw, prng } from './harness.mjs';

const lumo = await loadLumo();

function sameAsProgram(args) {
  assert.equal(lumo.run(args), native(args), JSON.stringify(args));
}

test('every example of the help, as a search and as a lookup', () => {
  const help = helpData();
  assert.ok(help.searchExamples.length >= 2 && help.lookupExamples.length >= 10);
  for (const { query } of help.searchExamples) sameAsProgram(['-s', query]);
  for (const { query } of help.lookupExamples) sameAsProgram(['--lookup', query]);
});

test('options, comments, help and arguments the program does not know', () => {
  const cases = [
    [],
    ['-h'],
    ['--help', '-s', 'jesus wept'],
    ['-c', 'a note', '--comment', ''],
    ['-x'],
    ['--SEARCH', 'lord'],
    ['search'],
    ['-s'],
    ['-l'],
    ['-s', '-l', 'Jn 3:16'],
    ['-l', '-s'],
    ['-s', ''],
    ['-s', '   '],
    ['-s', '{}'],
    ['-s', '{', '-s', '}'],
    ['-s', '{mercy endureth} lord'],
    ['-s', '"mercy endureth for ever"'],
    ['-s', 'a\tb\nc'],
  ];
  for (const args of cases) sameAsProgram(args);
});

test('lookups that print messages, and ones that print nothing', () => {
  const cases = [
    'Foo 1',
    'Jn 99',
    'Jn 3:99',
    'Gen 0',
    'Rev 22:21-1',
    '1Sa 2:3-5,7,10; 3; 4:2-4,6',
    'Dan 8:14; 9:21-25; Rev 11:3-5',
    '3:16',
    ';;',
    ',',
    '-',
    'Jn 3:16-',
    'Jn -3',
    'Ps 119',
    'Obad',
    'Jude 1:1-100',
    '1 Jn 1',
    'iiijohn',
    'song 2:1; can 2:2',
    'Gen 1:1 extra',
    'Ge 2:3-5; Ex 4:11; Lev 1',
    'gen-rev',
    'Jn 3:16-18,20,22,4:11',
  ];
  for (const text of cases) sameAsProgram(['-l', text]);
});

test('case folding beyond ASCII', () => {
  const cases = [
    'GOD',
    'LoRd',
    'JESUS WEPT',
    'ÆON',
    'ΣΟΦΙΑ',
    'Straße',
    'İsrael',
    'ǅavid',
    'ÉLIE',
    'ﬁrst',
    'Ǉ',
    'K',
    'Å',
    'ＧＯＤ',
    '\u00ad',
    'a\u0301',
  ];
  for (const text of cases) {
    sameAsProgram(['-s', text]);
    sameAsProgram(['-l', text]);
  }
});

test("an argument that is not valid UTF-8 is the program's fatal error", () => {
  // A lone surrogate in JavaScript; a byte that starts no UTF-8 sequence for
  // the program. Both report the first bad argument and print nothing.
  const cases = [
    { js: ['\uD800'], shell: ['\\xff'] },
    { js: ['-s', 'x', '\uDFFF'], shell: ['-s', 'x', '\\xff'] },
    { js: ['-l', 'a\uDC00b', '-s', '\uD83D'], shell: ['-l', 'a\\xed\\xb0\\x80b', '-s', '\\xf0\\x9f'] },
    { js: ['--help', 'x\uDBFF'], shell: ['--help', 'x\\xc0\\x80'] },
  ];
  for (const { js, shell } of cases) {
    const program = nativeRaw(shell);
    assert.equal(program.status, 101);
    assert.equal(program.stdout, '');
    assert.throws(
      () => lumo.run(js),
      (error) => {
        assert.ok(error instanceof Error);
        assert.equal(error.message + '\n', program.stderr);
        return true;
      },
    );
  }
  // A well-formed pair is one character, not an error.
  sameAsProgram(['-s', '\uD83D\uDE00']);
  assert.throws(() => lumo.run('-s lord'), TypeError);
  assert.throws(() => lumo.run(['-s', 3]), TypeError);
});

// Command lines made of options, real words and references, fragments of
// the syntax and odd characters, in random order.
test('a few hundred generated command lines', () => {
  const random = prng(20261213);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const options = ['-s', '-l', '-c', '-h', '--search', '--lookup', '--comment', '--help', '-x', ''];
  const pieces = [
    'lord',
    'god',
    'love',
    'wept',
    'jesus',
    'the',
    'a',
    'xyzzy',
    '{',
    '}',
    '{lord god}',
    'LORD',
    'Jn',
    'Gen',
    '1',
    '3',
    ':',
    '16',
    '-',
    ',',
    ';',
    ' ',
    '1Sa',
    'rev',
    'ps',
    '119',
    '22:21',
    'ß',
    'Σ',
    'é',
    '!',
    '"',
    "'",
    '.',
    '?',
    '|',
    '\t',
    '0',
    '999',
    'song',
    'iijohn',
    'Mal 4',
  ];
  const word = () => {
    let text = '';
    const n = Math.floor(random() * 6);
    for (let i = 0; i < n; ++i) text += pick(pieces) + (random() < 0.5 ? ' ' : '');
    return text;
  };
  for (let run = 0; run < 300; ++run) {
    const args = [];
    const n = 1 + Math.floor(random() * 5);
    for (let i = 0; i < n; ++i) {
      args.push(pick(options));
      if (random() < 0.9) args.push(word());
    }
    sameAsProgram(args);
  }
});

// The search runs over a lower-cased copy of the text that the wasm makes as
// it starts: words and phrases taken from the text itself, at random places
// and across the ends of verses (where no phrase may match), with their case
// changed, must find what the program finds.
test('searches for words and phrases of the text itself', () => {
  const verses = readFileSync(new URL('../../src/corpus/data/verses.txt', import.meta.url), 'utf8')
    .split('\n')
    .slice(0, -1)
    .map((record) => record.slice(12).split(' '));
  const random = prng(20261214);
  const at = (n) => Math.floor(random() * n);
  const flip = (text) => (random() < 0.5 ? text.toUpperCase() : text);
  const queries = [];
  while (queries.length < 200) {
    const words = verses[at(verses.length)];
    const start = at(words.length);
    const phrase = words.slice(start, start + 1 + at(3)).join(' ');
    // A single short word finds thousands of verses; the printing of those
    // is tested elsewhere.
    if (phrase.length < 6) continue;
    queries.push(flip(random() < 0.5 ? phrase : '{' + phrase + '}'));
  }
  for (let i = 0; i < 100; ++i) {
    const v = at(verses.length - 1);
    queries.push(flip('{' + verses[v].at(-1) + ' ' + verses[v + 1][0] + '}'));
  }
  for (let i = 0; i < queries.length; i += 25)
    sameAsProgram(queries.slice(i, i + 25).flatMap((query) => ['-s', query]));
});
