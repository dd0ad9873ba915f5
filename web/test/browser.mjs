// Debian's Chromium, headless, driven by playwright-core, and a static server
// on 127.0.0.1 for the built site.
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import { chromium } from 'playwright-core';

export const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.gz': 'application/gzip',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.xml': 'application/xml',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves root on a free port as a plain static server does (as python3 -m
// http.server: Last-Modified, no Cache-Control), with root's 404.html, if
// any, for an address it has no file for (as nginx's error_page 404
// /404.html); resolves to {url, close}. types maps file extensions to the
// Content-Type sent for them.
export function serve(root, types = Types) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    let status = 200;
    if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
      file = path.join(root, '404.html');
      status = 404;
      if (!existsSync(file)) {
        response.writeHead(404).end();
        return;
      }
    }
    const body = readFileSync(file);
    response.writeHead(status, {
      'content-type': types[path.extname(file)] || 'application/octet-stream',
      'content-length': body.length,
      'last-modified': statSync(file).mtime.toUTCString(),
    });
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// A browser with a fresh profile; tab() is its first tab, close() removes the
// profile again.
// options: more of Playwright's context options.
export async function launch(viewport = { width: 1000, height: 800 }, colorScheme = 'light', options = {}) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'lumo-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    ...options,
    executablePath: process.env.LUMO_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    viewport,
    colorScheme,
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  return {
    context,
    tab: async () => context.pages()[0] || (await context.newPage()),
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Pushes onto problems each error the page's scripts throw and do not catch,
// and each error or warning the page writes on its console. Three kinds of
// console message are left out: a failed request, which a test that cares
// sees with its address and status; and what Chromium reports of the
// manifest and its icons, which it fetches on its own time, when the test
// moves on to the next address before they have arrived: a download error
// for an icon, and a syntax error at the manifest's very first character
// (an empty body). page.test.mjs fetches and checks the manifest and every
// icon itself.
export function watchProblems(page, problems) {
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('Failed to load resource')) return;
    if (/^Error while trying to use the following icon from the Manifest: .*Download error/.test(text)) return;
    if (text === 'Manifest: Line: 1, column: 1, Syntax error.') return;
    if (message.type() === 'error' || message.type() === 'warning') problems.push(text);
  });
}
