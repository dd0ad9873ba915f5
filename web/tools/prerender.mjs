// Build step: puts the help's examples and book names (from help.json) and the
// picker's books (from the engine) into the main page, then writes a static page for every
// chapter, SITE/<OSIS>/<chapter>/index.html, with the chapter's text in
// place, its title, description,
// canonical link and link preview, so that a chapter link shows its text
// before any script runs and can be indexed. Each page is the site's
// index.html with the chapter put in as the page's script would draw it; the
// script then takes the page over as it is. Also writes robots.txt and, given
// the site's public address, sitemap.xml and absolute canonical and preview
// links.
// Usage: node prerender.mjs PACKAGE_DIR HELP_JSON SITE_DIR [PUBLIC_URL]
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { partsHtml, printedParts } from '../site/src/printed.js';

const [packageDir, helpJson, site, publicUrl = ''] = process.argv.slice(2);
const { createLumo } = await import(path.resolve(packageDir, 'lumo-kjv-node.js'));
// The chapters are set as a printed KJV sets them, so that they show so
// without the engine.
const lumo = await createLumo({ load: ['marks'] });
const books = lumo.books().map((book) => ({ ...book, chapters: book.verseCounts }));
const help = JSON.parse(readFileSync(helpJson, 'utf8'));
const base = publicUrl === '' || publicUrl.endsWith('/') ? publicUrl : publicUrl + '/';

const escape = (text) =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const chapterName = (book, chapter) => book.heading + ' ' + chapter;
const SiteName = 'King James Bible · lumo';

// Replaces exactly one occurrence, so that a changed template stops the build.
function replaceOnce(text, from, to) {
  const at = text.indexOf(from);
  if (at < 0 || text.indexOf(from, at + 1) >= 0) throw new Error('prerender: the page has not one "' + from + '"');
  return text.slice(0, at) + to + text.slice(at + from.length);
}

function description(verses) {
  let text = '';
  for (const verse of verses) {
    if (text.length > 150) break;
    text += (text === '' ? '' : ' ') + verse.text;
  }
  return text.length > 155 ? text.slice(0, text.lastIndexOf(' ', 152)) + '…' : text;
}

// The main page, with the help's examples and book names, and the picker's
// books, in place: the page shows them before any script runs.
const query = (kind, text) => `<a href="#${kind}=${escape(encodeURIComponent(text))}">${escape(text)}</a>`;
// References in the help's prose are links to their passages, found by the
// recognizer that reads the box.
function linkReferences(text) {
  let html = '';
  let at = 0;
  for (const found of lumo.findReferences(text)) {
    html += escape(text.slice(at, found.start)) + query('search', found.text);
    at = found.end;
  }
  return html + escape(text.slice(at));
}
let template = readFileSync(path.join(site, 'index.html'), 'utf8');
const referenceHelp = /<p id="reference-help">([^<]*)<\/p>/.exec(template);
if (referenceHelp === null) throw new Error('prerender: the page has no reference help');
template = replaceOnce(
  template,
  referenceHelp[0],
  '<p id="reference-help">' + linkReferences(referenceHelp[1]) + '</p>',
);
// The front page's books, under their testament's heading.
const Testaments = [
  ['old', 'Old Testament'],
  ['new', 'New Testament'],
];
template = replaceOnce(
  template,
  '<div id="testaments"></div>',
  '<div id="testaments">' +
    Testaments.map(
      ([testament, title]) =>
        `<section aria-labelledby="${testament}-testament"><h2 id="${testament}-testament">${title}</h2>` +
        '<ul class="book-links">' +
        books
          .filter((b) => b.testament === testament)
          .map((b) => `<li><a href="${b.osis}/">${escape(b.name)}</a></li>`)
          .join('') +
        '</ul></section>',
    ).join('') +
    '</div>',
);
if (books.some((b) => !Testaments.some(([testament]) => b.testament === testament)))
  throw new Error('prerender: a book of no testament the front page knows');
template = replaceOnce(
  template,
  '<tbody></tbody></table>\n    <h3>Look up</h3>',
  '<tbody>' +
    help.searchExamples
      .map((e) => `<tr><td>${query('search', e.query)}</td><td>${linkReferences(e.note)}</td></tr>`)
      .join('') +
    '</tbody></table>\n    <h3>Look up</h3>',
);
template = replaceOnce(
  template,
  '<ul id="lookup-examples"></ul>',
  '<ul id="lookup-examples">' +
    help.lookupExamples.map((e) => `<li>${query('lookup', e.query)} (${escape(e.note)})</li>`).join('') +
    '</ul>',
);
template = replaceOnce(
  template,
  '<table id="books"><thead><tr><th scope="col">Book</th><th scope="col">Names recognised</th></tr></thead><tbody></tbody>',
  '<table id="books"><thead><tr><th scope="col">Book</th><th scope="col">Names recognised</th></tr></thead><tbody>' +
    help.books.map((b) => `<tr><td>${escape(b.name)}</td><td>${escape(b.names.join(', '))}</td></tr>`).join('') +
    '</tbody>',
);
template = replaceOnce(
  template,
  '<select id="pick-book"></select>',
  '<select id="pick-book">' +
    books.map((b) => `<option value="${b.osis}">${escape(b.name)}</option>`).join('') +
    '</select>',
);
writeFileSync(path.join(site, 'index.html'), template);

// The neighbours of every chapter, through the whole Bible.
const chapters = [];
let first = 0;
for (const book of books) {
  book.chapters.forEach((count, i) => {
    chapters.push({ book, chapter: i + 1, first, count });
    first += count;
  });
}

// The template with every address made to lead from a page at root (a
// relative path to the site's folder, or its absolute path) to the site's files.
function relocated(root) {
  let html = template.replace(
    / (href|src)="(?!#|[a-z]+:)([^"]*)"/g,
    (_, attribute, target) => ` ${attribute}="${root}${target === './' ? '' : target}"`,
  );
  return replaceOnce(html, '<script data-root="">', `<script data-root="${root}">`);
}

// A page other than the front page shows no books at first (nor does any the
// help, which waits for its button).
function withoutFrontPage(html) {
  return replaceOnce(
    html,
    '<section id="home-page" aria-label="The books of the Bible">',
    '<section id="home-page" aria-label="The books of the Bible" hidden>',
  );
}

const titled = (html, title) =>
  replaceOnce(html, /<title>[^<]*<\/title>/.exec(html)[0], `<title>${escape(title)}</title>`);
const withStatus = (html, text) =>
  replaceOnce(
    html,
    '<p id="status" role="status" aria-live="polite">Loading the Bible…</p>',
    `<p id="status" role="status" aria-live="polite">${text}</p>`,
  );

function page(serial) {
  const { book, chapter, first, count } = chapters[serial];
  const root = '../../';
  const name = chapterName(book, chapter);
  const key = book.osis + '.' + chapter;
  const verses = Array.from({ length: count }, (_, i) => lumo.verse(first + i));
  const rows = verses
    .map((v) => {
      const id = key + '.' + v.verse;
      const printed = lumo.marks(v.index);
      // As the page dresses a verse (printed_view.js): its paragraph and
      // poetry classes, its title before it and its subscription after it.
      const classes = ['verse', printed.paragraph ? 'para' : '', printed.lines ? 'poetry' : ''].filter(Boolean);
      const extra = (kind) =>
        printed[kind] === undefined ? '' : `<p class="${kind}" data-of="${id}">${escape(printed[kind])}</p>`;
      return (
        extra('title') +
        `<p class="${classes.join(' ')}" id="${id}" data-ref="${v.code} ${v.chapter}:${v.verse}" data-dressed="marks">` +
        `<a class="vn" href="#${id}" tabindex="-1" aria-label="${escape(book.name)} ${chapter}:${v.verse}">${v.verse}</a> ` +
        `<span class="vt">${partsHtml(printedParts(v.text, printed, null))}</span></p>` +
        extra('subscription')
      );
    })
    .join('');
  const link = (target) => (target ? root + target.book.osis + '/' + target.chapter + '/' : null);
  const prev = chapters[serial - 1];
  const next = chapters[serial + 1];
  const arrow = (id, target, label, text) =>
    target
      ? `<a id="${id}" rel="${id.endsWith('prev') ? 'prev' : 'next'}" href="${link(target)}"${label ? ` aria-label="${label}"` : ''}>${text}</a>`
      : `<a id="${id}" rel="${id.endsWith('prev') ? 'prev' : 'next'}" hidden></a>`;
  const named = (target) => (target ? chapterName(target.book, target.chapter) : '');
  const bookOptions = books
    .map((b) => `<option value="${b.osis}"${b === book ? ' selected' : ''}>${escape(b.name)}</option>`)
    .join('');
  const chapterOptions = book.chapters
    .map((_, i) => `<option${i + 1 === chapter ? ' selected' : ''}>${i + 1}</option>`)
    .join('');
  const summary = description(verses);
  const title = name + ' · ' + SiteName;
  const url = base === '' ? '' : base + book.osis + '/' + chapter + '/';

  let html = titled(withoutFrontPage(relocated(root)), title);
  html = replaceOnce(
    html,
    /<meta name="description" content="[^"]*">/.exec(html)[0],
    `<meta name="description" content="${escape(summary)}">\n` +
      `<meta property="og:type" content="article">\n<meta property="og:site_name" content="${SiteName}">\n` +
      `<meta property="og:title" content="${escape(name)} (King James Bible)">\n` +
      `<meta property="og:description" content="${escape(summary)}">\n` +
      (url === ''
        ? ''
        : `<meta property="og:url" content="${url}">\n<meta property="og:image" content="${base}icon-512.png">\n`) +
      '<meta name="twitter:card" content="summary">',
  );
  // A canonical link must be absolute: written only where the address is known.
  if (url !== '')
    html = replaceOnce(html, '<link rel="icon"', `<link rel="canonical" href="${url}">\n<link rel="icon"`);
  html = replaceOnce(html, '<body>', `<body data-view="${key}">`);
  html = withStatus(html, `${verses.length} verses`);
  html = replaceOnce(
    html,
    /<nav id="reader-nav"[^]*?<\/nav>/.exec(html)[0],
    '<nav id="reader-nav" class="chapters" aria-label="Chapters">\n    ' +
      arrow('prev', prev, prev && 'Previous chapter, ' + named(prev), '‹') +
      '\n    <span class="pick">\n' +
      `      <label for="pick-book" class="hidden">Book</label><select id="pick-book">${bookOptions}</select>\n` +
      `      <label for="pick-chapter" class="hidden">Chapter</label><select id="pick-chapter" data-book="${book.osis}">${chapterOptions}</select>\n` +
      '    </span>\n    ' +
      arrow('next', next, next && 'Next chapter, ' + named(next), '›') +
      '\n  </nav>',
  );
  html = replaceOnce(
    html,
    '<article id="results"></article>',
    `<article id="results" data-view="${key}"><h2 class="book">${escape(book.name)}</h2>` +
      `<h3 class="chapter">${escape(name)}</h3>${rows}</article>`,
  );
  html = replaceOnce(
    html,
    /<nav id="reader-foot"[^]*?<\/nav>/.exec(html)[0],
    '<nav id="reader-foot" class="chapters" aria-label="Next and previous chapter">\n    ' +
      arrow('foot-prev', prev, null, prev ? '‹ ' + escape(named(prev)) : '') +
      arrow('foot-next', next, null, next ? escape(named(next)) + ' ›' : '') +
      '\n  </nav>',
  );
  return html;
}

for (let serial = 0; serial < chapters.length; ++serial) {
  const { book, chapter } = chapters[serial];
  const folder = path.join(site, book.osis, String(chapter));
  mkdirSync(folder, { recursive: true });
  writeFileSync(path.join(folder, 'index.html'), page(serial));
}

// A page for every book: its chapters as a grid of links.
for (const book of books) {
  let html = titled(withoutFrontPage(relocated('../')), book.name + ' · ' + SiteName);
  if (base !== '')
    html = replaceOnce(
      html,
      '<link rel="icon"',
      `<link rel="canonical" href="${base}${book.osis}/">\n<link rel="icon"`,
    );
  html = replaceOnce(html, '<body>', `<body data-view="${book.osis}">`);
  html = withStatus(html, `${book.chapters.length} chapter${book.chapters.length === 1 ? '' : 's'}`);
  html = replaceOnce(
    html,
    '<article id="results"></article>',
    `<article id="results"><h2 class="book">${escape(book.name)}</h2>` +
      `<nav class="grid" aria-label="Chapters of ${escape(book.name)}">` +
      book.chapters.map((_, i) => `<a href="${i + 1}/">${i + 1}</a>`).join('') +
      '</nav></article>',
  );
  writeFileSync(path.join(site, book.osis, 'index.html'), html);
}

// The page a static server sends for an address it has no file for
// (error_page 404 /404.html): the whole page, with its files named from the
// site's absolute path, so that it works at any depth; its script reads the
// address and goes to the passage it names, or says why there is none.
{
  const rootPath = base === '' ? '/' : new URL(base).pathname;
  let html = titled(withoutFrontPage(relocated(rootPath)), 'Not found · ' + SiteName);
  html = replaceOnce(html, '<link rel="icon"', '<meta name="robots" content="noindex">\n<link rel="icon"');
  html = withStatus(html, 'Looking for the passage…');
  html = replaceOnce(
    html,
    '<article id="results"></article>',
    `<article id="results"><p class="message">There is no page at this address. <a href="${rootPath}">The front page</a> lists every book.</p></article>`,
  );
  writeFileSync(path.join(site, '404.html'), html);
}

writeFileSync(
  path.join(site, 'robots.txt'),
  'User-agent: *\nAllow: /\n' + (base === '' ? '' : `Sitemap: ${base}sitemap.xml\n`),
);
if (base !== '') {
  const urls = [
    base,
    ...books.flatMap((book) => [
      base + book.osis + '/',
      ...book.chapters.map((_, i) => base + book.osis + '/' + (i + 1) + '/'),
    ]),
  ];
  writeFileSync(
    path.join(site, 'sitemap.xml'),
    '<?xml version="1.0" encoding="UTF-8"?>\n' +
      '<urlset xmlns="http://www.sitemaps.org/schemas/sitemap/0.9">\n' +
      urls.map((u) => `<url><loc>${escape(u)}</loc></url>\n`).join('') +
      '</urlset>\n',
  );
}
