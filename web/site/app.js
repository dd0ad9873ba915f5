// The page: one box that searches or looks up as the reader types, the query
// kept in the URL (#search=… or #lookup=…), results rendered a screenful at a
// time so that even the whole Bible stays responsive.
'use strict';

(function () {
  const box = document.getElementById('box');
  const boxLabel = document.getElementById('box-label');
  const status = document.getElementById('status');
  const results = document.getElementById('results');
  const more = document.getElementById('more');
  const help = document.getElementById('help');
  const helpToggle = document.getElementById('help-toggle');
  const modeInputs = { search: document.getElementById('mode-search'), lookup: document.getElementById('mode-lookup') };
  const placeholders = { search: 'god world loved, {a phrase}', lookup: 'Jn 3:16; Ps 23' };
  const labels = { search: 'Words to search for', lookup: 'References to look up' };

  const FirstChunk = 30;
  const NextChunk = 100;

  let engine = null;
  let mode = 'search';
  // Typing edits the current history entry; the first edit after a
  // navigation makes a new one, so Back returns to the previous query.
  let pushNext = true;
  let pendingInput = null;
  let renderQueued = false;
  let lastRenderMs = 0;
  let rows = null;  // the rendering cursor of the current result
  let helpWanted = false;

  // --- help, from the same tables as lumo_app --help ---------------------------
  function link(kind, query, text) {
    const a = document.createElement('a');
    a.href = hashOf(kind, query);
    a.textContent = text === undefined ? query : text;
    return a;
  }
  function fillHelp() {
    const paragraphs = (target, lines) => {
      for (const line of lines) {
        const p = document.createElement('p');
        p.textContent = line;
        target.append(p);
      }
    };
    paragraphs(document.getElementById('search-notes'), lumoHelp.searchNotes);
    paragraphs(document.getElementById('lookup-notes'), lumoHelp.lookupNotes);
    document.getElementById('abbreviation-notes').textContent = lumoHelp.abbreviationNotes;
    const searchBody = document.querySelector('#search-examples tbody');
    for (const example of lumoHelp.searchExamples) {
      const row = searchBody.insertRow();
      row.insertCell().append(link('search', example.query));
      row.insertCell().textContent = example.note;
    }
    const lookupList = document.getElementById('lookup-examples');
    for (const example of lumoHelp.lookupExamples) {
      const item = document.createElement('li');
      item.append(link('lookup', example.query), ' (' + example.note + ')');
      lookupList.append(item);
    }
    const bookBody = document.querySelector('#books tbody');
    for (const book of lumoHelp.books) {
      const row = bookBody.insertRow();
      row.insertCell().textContent = book.name;
      row.insertCell().textContent = book.names.join(', ');
    }
  }

  // --- the URL ------------------------------------------------------------------
  function hashOf(kind, query) {
    return '#' + kind + '=' + encodeURIComponent(query);
  }
  function stateOfHash() {
    const match = /^#(search|lookup)=(.*)$/s.exec(location.hash);
    if (!match) return { mode: modeInputs.lookup.checked ? 'lookup' : 'search', query: '' };
    try {
      return { mode: match[1], query: decodeURIComponent(match[2]) };
    } catch (error) {
      return { mode: match[1], query: '' };
    }
  }
  function writeUrl() {
    const url = box.value === '' ? location.pathname + location.search : hashOf(mode, box.value);
    if (pushNext) history.pushState(null, '', url);
    else history.replaceState(null, '', url);
    pushNext = false;
  }
  function applyUrl() {
    // Following a link (an example of the help, a chapter) shows its results.
    helpWanted = false;
    const state = stateOfHash();
    setMode(state.mode);
    if (box.value !== state.query) box.value = state.query;
    pushNext = true;
    render(null);
  }

  // --- rendering ----------------------------------------------------------------
  function setMode(next) {
    mode = next;
    modeInputs[next].checked = true;
    box.placeholder = placeholders[next];
    boxLabel.textContent = labels[next];
    box.setAttribute('enterkeyhint', next === 'search' ? 'search' : 'go');
  }

  // Marks every occurrence of the terms, compared as the search compares
  // them: without regard to case, as plain substrings.
  function highlighted(text, terms) {
    const lower = text.toLowerCase();
    const fragment = document.createDocumentFragment();
    if (terms.length === 0 || lower.length !== text.length) {
      fragment.append(text);
      return fragment;
    }
    const spans = [];
    for (const term of terms) {
      if (term === '') continue;
      for (let at = lower.indexOf(term); at >= 0; at = lower.indexOf(term, at + 1))
        spans.push([at, at + term.length]);
    }
    spans.sort((a, b) => a[0] - b[0]);
    let done = 0;
    for (const [start, end] of spans) {
      if (end <= done) continue;
      const from = Math.max(start, done);
      if (from > done) fragment.append(text.slice(done, from));
      const mark = document.createElement('mark');
      mark.textContent = text.slice(from, end);
      fragment.append(mark);
      done = end;
    }
    if (done < text.length) fragment.append(text.slice(done));
    return fragment;
  }

  function verseElement(index, terms) {
    const verse = engine.verse(index);
    const p = document.createElement('p');
    p.className = 'verse';
    const ref = document.createElement('a');
    // The printed code is not always a name the lookup knows ("Mar" for
    // Mark); the help's first name for the book is.
    ref.href = hashOf('lookup', lumoHelp.books[verse.book - 1].names[0] + ' ' + verse.chapter);
    ref.textContent = verse.code + ' ' + verse.chapter + ':' + verse.verse;
    ref.title = 'The whole chapter';
    p.append(ref, ' ', highlighted(verse.text, terms));
    return p;
  }

  // A cursor over what a query shows: verses by index and lookup messages.
  function searchRows(hits, terms) {
    let next = 0;
    return {
      done: () => next >= hits.length,
      take: (target) => target.append(verseElement(hits[next++], terms)),
    };
  }
  function lookupRows(items) {
    let item = 0;
    let verse = items.length > 0 && items[0].kind === 'passage' ? items[0].first : 0;
    return {
      done: () => item >= items.length,
      take: (target) => {
        const current = items[item];
        if (current.kind === 'message') {
          const p = document.createElement('p');
          p.className = 'message';
          p.textContent = current.message;
          target.append(p);
        } else {
          target.append(verseElement(verse++, []));
          if (verse <= current.last) return;
        }
        ++item;
        if (item < items.length) {
          if (items[item].kind === 'passage') verse = items[item].first;
          if (current.kind === 'passage') {
            const rule = document.createElement('hr');
            rule.className = 'passage-break';
            target.append(rule);
          }
        }
      },
    };
  }

  function renderMore(count) {
    if (rows === null) return;
    const fragment = document.createDocumentFragment();
    for (let i = 0; i < count && !rows.done(); ++i) rows.take(fragment);
    results.append(fragment);
    if (rows.done()) rows = null;
  }

  function plural(n, word) {
    return n.toLocaleString('en') + ' ' + word + (n === 1 ? '' : 's');
  }

  function showHelp(show) {
    help.hidden = !show;
    helpToggle.setAttribute('aria-expanded', String(show));
  }

  // inputEvent: the keystroke that led here, to time it; null otherwise.
  function render(inputEvent) {
    if (engine === null) return;
    const started = performance.now();
    const query = box.value;
    results.textContent = '';
    rows = null;
    let announce = '';
    if (query.trim() === '') {
      showHelp(true);
      announce = mode === 'search' ? 'Type words to search for.' : 'Type a reference to look up.';
    } else {
      showHelp(helpWanted);
      try {
        if (mode === 'search') {
          const found = engine.searchIndexes(query);
          if (!found.hasTerms) {
            announce = 'No valid search phrases or words were supplied.';
          } else {
            rows = searchRows(found.hits, engine.searchTerms(query));
            announce = 'Number of search hits: ' + found.hits.length.toLocaleString('en');
          }
        } else {
          const items = engine.lookupItems(query);
          let verses = 0;
          let messages = 0;
          for (const item of items) {
            if (item.kind === 'passage') verses += item.last - item.first + 1;
            else ++messages;
          }
          rows = lookupRows(items);
          announce = plural(verses, 'verse') + (messages > 0 ? ', ' + plural(messages, 'message') : '');
        }
      } catch (error) {
        announce = error.message;
      }
      renderMore(FirstChunk);
    }
    status.textContent = announce;
    void results.offsetHeight;  // lay out now, so the timing below covers it
    lastRenderMs = performance.now() - started;
    keepFilling();
    if (inputEvent !== null) performance.measure('lumo-input', { start: inputEvent.timeStamp });
    if (!window.lumoFirstResult) {
      window.lumoFirstResult = performance.now();
      performance.mark('lumo-first-result');
    }
  }

  // Rendering follows the reader's scrolling: while the end of what is shown
  // is within LookAhead pixels of the window, another chunk goes in on the
  // next frame.
  const LookAhead = 2000;
  let fillQueued = false;
  function keepFilling() {
    if (rows === null || fillQueued) return;
    fillQueued = true;
    requestAnimationFrame(() => {
      fillQueued = false;
      if (rows !== null && more.getBoundingClientRect().top < innerHeight + LookAhead) {
        renderMore(NextChunk);
        keepFilling();
      }
    });
  }
  new IntersectionObserver((entries) => {
    if (entries.some((entry) => entry.isIntersecting)) keepFilling();
  }, { rootMargin: '0px 0px ' + LookAhead + 'px 0px' }).observe(more);

  // --- events -------------------------------------------------------------------
  // A query that renders within a frame renders at once; after a slower one,
  // the keystrokes of the next frame are gathered into one search.
  box.addEventListener('input', (event) => {
    writeUrl();
    if (lastRenderMs < 16 && !renderQueued) {
      render(event);
      return;
    }
    pendingInput = event;
    if (renderQueued) return;
    renderQueued = true;
    requestAnimationFrame(() => {
      renderQueued = false;
      render(pendingInput);
    });
  });
  box.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && box.value !== '') {
      box.value = '';
      pushNext = true;
      writeUrl();
      render(null);
      event.preventDefault();
    }
  });
  document.getElementById('query').addEventListener('submit', (event) => {
    event.preventDefault();
    pushNext = true;
  });
  // A click on the switch sends the reader back to the box; arrow keys on it
  // leave the focus where it is, so that they keep working.
  let switchClicked = false;
  document.querySelector('.mode').addEventListener('pointerdown', () => {
    switchClicked = true;
  });
  for (const input of Object.values(modeInputs)) {
    input.addEventListener('change', () => {
      setMode(input.value);
      pushNext = true;
      writeUrl();
      render(null);
      if (switchClicked) box.focus();
      switchClicked = false;
    });
  }
  helpToggle.addEventListener('click', () => {
    helpWanted = help.hidden;
    showHelp(helpWanted);
    if (helpWanted) window.scrollTo(0, 0);
  });
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    const typing = target instanceof HTMLInputElement && target.type !== 'radio';
    if (event.key === '/' && !typing && !event.ctrlKey && !event.metaKey && !event.altKey) {
      event.preventDefault();
      box.focus();
      box.select();
    }
  });
  window.addEventListener('popstate', applyUrl);
  window.addEventListener('hashchange', applyUrl);

  // --- start ----------------------------------------------------------------------
  // The wasm travels gzip-compressed as a plain file, a third of its size,
  // whatever the server does; it is unpacked as it arrives and compiled as it
  // is unpacked. Over HTTP index.html has already asked for it; pages opened
  // from a folder may not fetch, so there the same bytes come in a script.
  function unpacked(response) {
    // A server that labels .gz files as gzip-encoded has the browser unpack it.
    if (/gzip/.test(response.headers.get('content-encoding') || ''))
      return new Response(response.body, { headers: { 'content-type': 'application/wasm' } });
    return new Response(response.body.pipeThrough(new DecompressionStream('gzip')),
      { headers: { 'content-type': 'application/wasm' } });
  }
  function packedBytes() {
    if (lumoWasmResponse !== null) {
      return lumoWasmResponse.then((response) => {
        if (!response.ok) throw new Error('lumo.wasm.gz: HTTP ' + response.status);
        return response;
      });
    }
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'lumo_wasm.js';
      script.onload = resolve;
      script.onerror = () => reject(new Error('cannot load lumo_wasm.js'));
      document.head.append(script);
    }).then(() => new Response(Uint8Array.from(atob(lumoWasmBase64), (c) => c.charCodeAt(0))));
  }
  function loadCore() {
    return packedBytes().then((packed) => new Promise((resolve, reject) => {
      createLumoCore({
        instantiateWasm(imports, receive) {
          WebAssembly.instantiateStreaming(unpacked(packed), imports)
            .then((result) => receive(result.instance))
            .catch(reject);
          return {};
        },
      }).then(resolve, reject);
    }));
  }

  fillHelp();
  const initial = stateOfHash();
  setMode(initial.mode);
  box.value = initial.query;
  box.focus();
  loadCore()
    .then((core) => {
      engine = lumoEngine(core);
      // Whatever was typed while loading counts; otherwise the URL's query.
      render(null);
    })
    .catch((error) => {
      status.textContent = 'The Bible could not be loaded: ' + error.message;
    });
})();
