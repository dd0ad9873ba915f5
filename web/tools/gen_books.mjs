// Build step: writes books.json, the page's table of books (OSIS code, name,
// printed code, testament, the heading of a chapter, verses of every
// chapter), taken from the built engine and
// bundled into the page's script, so that the page can draw headings, the
// picker and chapter links before the engine arrives.
// Usage: node gen_books.mjs PACKAGE_DIR OUTPUT_JSON
import { writeFileSync } from 'node:fs';
import path from 'node:path';

const [packageDir, output] = process.argv.slice(2);
const { createLumo } = await import(path.resolve(packageDir, 'lumo-kjv-node.js'));
const lumo = await createLumo();

const books = lumo.books().map((book) => ({
  index: book.index,
  code: book.code,
  osis: book.osis,
  name: book.name,
  testament: book.testament,
  heading: book.heading,
  chapters: book.verseCounts,
}));
const chapters = books.reduce((n, book) => n + book.chapters.length, 0);
const verses = books.reduce((n, book) => book.chapters.reduce((m, count) => m + count, n), 0);
if (books.length !== 66 || chapters !== 1189 || verses !== lumo.verseCount)
  throw new Error(`gen_books: ${books.length} books, ${chapters} chapters, ${verses} verses`);

writeFileSync(output, JSON.stringify(books) + '\n');
