// Build step: writes help.json, the page's examples and book names, from the
// tables the program's help, manual page and completions are made of: the
// examples from the tables' export (lumo_tables.json, written by the host
// build), the book names from the built engine's books(). Every example is
// run through the engine here, and the build stops if one finds nothing: the
// page's examples must find what they promise. The file is an input of
// prerender.mjs, which puts it into the page; the site does not carry it.
// Usage: node gen_help.mjs TABLES_JSON PACKAGE_DIR OUTPUT_JSON
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [tablesJson, packageDir, output] = process.argv.slice(2);
const { createLumo } = await import(path.resolve(packageDir, 'lumo-kjv-node.js'));
const lumo = await createLumo();

function fail(problem) {
  console.error('gen_help: ' + problem);
  process.exit(1);
}

const tables = JSON.parse(readFileSync(tablesJson, 'utf8'));
function rows(name, query, note) {
  const table = tables[name];
  if (!Array.isArray(table) || table.length === 0) fail(tablesJson + ' has no ' + name);
  return table.map((row) => ({ query: row[query], note: row[note] }));
}

// The program's help keeps its wording byte for byte, and with it one example
// written for another translation and with quotation marks, which the search
// takes as part of the words: on the page it is written as this translation
// and the search read it, a phrase in braces.
const PageForms = new Map([['"mercy endures forever" LORD', '{mercy endureth for ever} LORD']]);

const searchExamples = rows('search_examples', 'search', 'result').map((e) => ({
  ...e,
  query: PageForms.get(e.query) || e.query,
}));
const lookupExamples = rows('lookup_examples', 'lookup', 'purpose');
for (const { query } of searchExamples)
  if (lumo.search(query).hits.length === 0) fail('the search example ' + query + ' finds nothing');
for (const { query } of lookupExamples)
  if (!lumo.lookup(query).some((item) => item.kind === 'passage'))
    fail('the lookup example ' + query + ' finds nothing');

const books = lumo.books().map((book) => ({ name: book.name, names: [book.abbreviation, ...book.aliases] }));
if (books.length !== 66) fail(books.length + ' books');

writeFileSync(output, JSON.stringify({ searchExamples, lookupExamples, books }, null, 1) + '\n');
