// The tarball as a consumer gets it: installed with npm into an empty
// project, imported by name in Node, and type-checked against its
// declarations with TypeScript.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { native, out } from './harness.mjs';

const tsc = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'node_modules', 'typescript', 'bin', 'tsc');
let project;

before(() => {
  const [tarball] = readdirSync(out).filter((name) => /^lumo-kjv-.*\.tgz$/.test(name));
  assert.ok(tarball, 'no lumo-kjv-*.tgz in ' + out);
  project = mkdtempSync(path.join(os.tmpdir(), 'lumo-consumer-'));
  writeFileSync(path.join(project, 'package.json'), '{"private": true, "type": "module"}\n');
  execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', path.join(out, tarball)], {
    cwd: project,
    stdio: 'pipe',
  });
});

after(() => rmSync(project, { recursive: true, force: true }));

test('imported by name, the package answers as lumo_app does', () => {
  writeFileSync(
    path.join(project, 'consumer.mjs'),
    `
import createLumo, { createLumo as named } from 'lumo-kjv';
const lumo = await createLumo();
if (named !== createLumo) throw new Error('two entry points');
process.stdout.write(lumo.run(['-l', 'Jn 3:16', '-s', 'jesus wept']));
`,
  );
  const output = execFileSync('node', ['consumer.mjs'], { cwd: project, encoding: 'utf8' });
  assert.equal(output, native(['-l', 'Jn 3:16', '-s', 'jesus wept']));
});

test('the declarations type a correct use and reject wrong ones', () => {
  // tsc fails on a line marked @ts-expect-error that holds no type error, so
  // one run checks both.
  writeFileSync(
    path.join(project, 'use.ts'),
    `
import { createLumo, type Verse, type LookupItem, type FoundReference, type ReferenceStatus,
  type VerseRange, type LookupProblemKind, type Testament, type VerseOfTheDay, type VerseMarks, type MarkKind,
  type TaggedWords, type LexiconEntry, type DataSetName } from 'lumo-kjv';
const lumo = await createLumo();
const text: string = lumo.run(['-s', 'lord']);
const hits: Verse[] = lumo.search('lord').hits;
const first: number = hits[0].index + hits[0].book + hits[0].chapter + hits[0].verse;
const items: LookupItem[] = lumo.lookup('Jn 3:16');
for (const item of items) {
  if (item.kind === 'passage') console.log(item.first, item.last, item.verses[0].code);
  else console.log(item.message.length);
}
console.log(text.length, first, lumo.verse(0).text, lumo.verseCount, lumo.searchTerms('x')[0]);
const found: FoundReference[] = lumo.findReferences('See Jn 3:16-18 and Ps 151.');
const status: ReferenceStatus = found[0].status;
if (found[0].status === 'no_such_chapter') console.log(found[0].problem.length);
const ranges: VerseRange[] = found[0].ranges;
const offsets: number = found[0].start + found[0].end + found[0].book + ranges[0].first + ranges[0].last;
const forms: string = lumo.formatReference(ranges) + lumo.formatOsis([{ first: 0, last: 2 }]) +
  found[0].osis + found[0].display + found[0].text;
console.log(status, offsets, forms);
const kind: LookupProblemKind = lumo.lookupGroups('x')[0].problems[0].kind;
const testament: Testament = lumo.books()[0].testament;
console.log(kind, testament, lumo.books()[18].usfm + lumo.books()[18].heading);
const suggested: string = lumo.suggestBooks('Jhon')[0].name + lumo.suggestReferences('Jhon 3:16')[0];
const votd: VerseOfTheDay = lumo.verseOfTheDay(new Date());
console.log(suggested, votd.date + votd.reference + votd.osis + votd.verses[0].text, lumo.verseOfTheDay('2026-12-14'));
const set: DataSetName = 'lexicon';
await Promise.all([lumo.load('marks'), lumo.load('strongs'), lumo.load(set)]);
const marks: VerseMarks = lumo.marks(26136);
const markKind: MarkKind = marks.marks[0].kind;
const tagged: TaggedWords[] = lumo.strongs(0);
const entry: LexiconEntry | null = lumo.lexicon(tagged[0].strong[0]);
console.log(markKind, marks.paragraph === true, marks.notes?.[0]?.at, entry?.renderings[0].count);
// @ts-expect-error
const unknownKind: MarkKind = 'red';
// @ts-expect-error
lumo.lexicon(7225);
// @ts-expect-error
lumo.verseOfTheDay(20000);
// @ts-expect-error
lumo.verse('1');
// @ts-expect-error
lumo.run('-s lord');
// @ts-expect-error
lumo.search(1);
// @ts-expect-error
const message: string = lumo.lookup('x')[0].message;
// @ts-expect-error
lumo.verseCount = 3;
// @ts-expect-error
lumo.findReferences(['Jn 3:16']);
// @ts-expect-error
lumo.formatReference([3, 5]);
// @ts-expect-error
lumo.formatOsis({ first: 0, last: 2 });
// @ts-expect-error
const unknownStatus: ReferenceStatus = 'not-found';
// @ts-expect-error
const oldStatus: ReferenceStatus = 'no-such-chapter';
// @ts-expect-error
const oldKind: LookupProblemKind = 'unknown-chunk';
// @ts-expect-error
const startText: string = found[0].start;
// @ts-expect-error
found[0].ranges[0].first = 'Gen';
`,
  );
  const result = spawnSync(
    'node',
    [
      tsc,
      '--strict',
      '--noEmit',
      '--target',
      'es2022',
      '--module',
      'nodenext',
      '--moduleResolution',
      'nodenext',
      'use.ts',
    ],
    { cwd: project, encoding: 'utf8' },
  );
  assert.equal(result.status, 0, result.stdout + result.stderr);
});
