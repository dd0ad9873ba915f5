// The page's, the package's, the tools' and the tests' JavaScript is as the
// formatter writes it (web/.prettierrc.json, the files web/.prettierignore
// leaves in): run `npx prettier --write .` in web/ to make it so.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';

const web = path.join(import.meta.dirname, '..');

test('every JavaScript file is formatted', () => {
  const prettier = path.join(web, 'node_modules', 'prettier', 'bin', 'prettier.cjs');
  const run = spawnSync(process.execPath, [prettier, '--list-different', '.'], { cwd: web, encoding: 'utf8' });
  assert.equal(run.stderr, '');
  assert.equal(run.stdout, '', 'not formatted:\n' + run.stdout);
  assert.equal(run.status, 0);
});
