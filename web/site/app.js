// The page: a reader of chapters and one box that searches or looks up as the
// reader types. What is shown lives in the URL: #John.3 (a chapter),
// #John.3.16 (a verse marked in its chapter), #search=… and #lookup=….
// Chapters and passages are put in whole; a long search result or the whole
// Bible is rendered a screenful at a time and grows as the reader scrolls.
'use strict';

(function () {
  const siteRoot = new URL('.', document.currentScript.src);
  const $ = (id) => document.getElementById(id);
  const box = $('box');
  const boxLabel = $('box-label');
  const status = $('status');
  const results = $('results');
  const more = $('more');
  const help = $('help');
  const helpToggle = $('help-toggle');
  const readerNav = $('reader-nav');
  const readerFoot = $('reader-foot');
  const pickBook = $('pick-book');
  const pickChapter = $('pick-chapter');
  const modeInputs = { search: $('mode-search'), lookup: $('mode-lookup') };
  const placeholders = { search: 'god world loved, {a phrase}', lookup: 'Jn 3:16; Ps 23' };
  const labels = { search: 'Words to search for', lookup: 'References to look up' };
  const SiteName = 'King James Bible · lumo';

  // A keystroke's answer draws about a screenful, and the next frames the
  // rest: laying out fewer verses at once answers the key sooner.
  const FirstChunk = 15;
  const NextChunk = 60;
  // Results up to this many verses are completed in the background, so that
  // finding in the page, selecting all and printing see every verse; longer
  // ones grow as the reader scrolls.
  const WholeUpTo = 5000;
  // A one-letter search matches nearly every verse; while typing, it waits
  // this long for the next letter.
  const OneLetterDelay = 400;

  // --- the books ------------------------------------------------------------------
  const books = lumoBooks;
  const bookOfOsis = new Map(books.map((book) => [book.osis.toLowerCase(), book]));
  // Verse index of the first verse of every chapter, and the chapter of every
  // verse (chapters numbered through the Bible from 0).
  const chapterStart = [0];
  const chapterBook = [];
  for (const book of books) {
    book.firstChapter = chapterBook.length;
    for (const count of book.chapters) {
      chapterBook.push(book);
      chapterStart.push(chapterStart[chapterStart.length - 1] + count);
    }
  }
  const verseTotal = chapterStart[chapterStart.length - 1];
  const verseChapter = new Uint16Array(verseTotal);
  for (let c = 0; c + 1 < chapterStart.length; ++c) verseChapter.fill(c, chapterStart[c], chapterStart[c + 1]);

  function place(index) {
    const serial = verseChapter[index];
    const book = chapterBook[serial];
    return { book, chapter: serial - book.firstChapter + 1, verse: index - chapterStart[serial] + 1 };
  }
  function chapterName(book, chapter) {
    return (book.osis === 'Ps' ? 'Psalm' : book.name) + ' ' + chapter;
  }
  function chapterHash(book, chapter, verse) {
    return '#' + book.osis + '.' + chapter + (verse ? '.' + verse : '');
  }

  // --- the engine -------------------------------------------------------------------
  let texts = null;
  let offsets = null;
  const decoder = new TextDecoder();
  const textOf = (index) => decoder.decode(texts.subarray(offsets[index], offsets[index + 1]));
  let nextId = 1;
  let waiting = null;  // the request whose answer the page waits for
  let queued = null;   // the newest request typed meanwhile
  let port = null;

  function send(request) {
    request.id = nextId++;
    waiting = request;
    port.postMessage({ id: request.id, op: request.op, query: request.query });
  }
  // request: {op, query, then(reply)}. Only the newest answer is shown; while
  // one query runs, the keystrokes that follow are gathered into the next.
  function ask(request) {
    if (texts === null || waiting !== null) queued = request;
    else send(request);
  }
  function received(message) {
    if (message.progress !== undefined) {
      if (texts === null) showLoading(message.progress);
    } else if (message.ready) {
      texts = message.texts;
      offsets = message.offsets;
      engineReady();
    } else if (message.failed !== undefined) {
      status.textContent = 'The Bible could not be loaded: ' + message.failed;
    } else if (waiting !== null && message.id === waiting.id) {
      const request = waiting;
      waiting = null;
      if (queued !== null) {
        const next = queued;
        queued = null;
        send(next);
      } else {
        request.then(message);
      }
    }
  }
  function loadScript(name) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = new URL(name, siteRoot).href;
      script.onload = resolve;
      script.onerror = () => reject(new Error('cannot load ' + name));
      document.head.append(script);
    });
  }
  function startEngine() {
    if (location.protocol !== 'file:') {
      if (!window.lumoWorker) {
        // Compiling the engine would compete with the first paint.
        if (document.readyState !== 'complete') {
          addEventListener('load', startEngine, { once: true });
          return;
        }
        window.lumoWorker = new Worker(new URL('host.js', siteRoot));
      }
      port = lumoWorker;
      port.onmessage = (event) => received(event.data);
      port.onerror = (event) => received({ failed: event.message || 'the engine did not start' });
      return;
    }
    // From a folder: the host runs here, and the wasm comes in a script.
    Promise.all([loadScript('engine.js'), loadScript('lumo_wasm.js'), loadScript('host.js')])
      .then(() => {
        const host = lumoHost((message) => setTimeout(() => received(message)));
        port = { postMessage: (message) => setTimeout(() => host.handle(message)) };
        const bytes = Uint8Array.from(atob(lumoWasmBase64), (c) => c.charCodeAt(0));
        host.start(Promise.resolve(new Response(bytes)));
      })
      .catch((error) => received({ failed: error.message }));
  }

  // --- the URL --------------------------------------------------------------------
  // A view: {kind: 'home'} | {kind: 'search' | 'lookup', query} |
  // {kind: 'chapter', book, chapter, verse, last}.
  const builtIn = document.body.dataset.chapter || '';
  function chapterView(text) {
    const match = /^([1-3]?[A-Za-z]+)\.(\d+)(?:\.(\d+)(?:-(\d+))?)?$/.exec(text);
    if (!match) return null;
    const book = bookOfOsis.get(match[1].toLowerCase());
    const chapter = Number(match[2]);
    if (!book || chapter < 1 || chapter > book.chapters.length) return null;
    const count = book.chapters[chapter - 1];
    const verse = match[3] ? Math.min(Math.max(Number(match[3]), 1), count) : 0;
    const last = match[4] ? Math.min(Math.max(Number(match[4]), verse), count) : verse;
    return { kind: 'chapter', book, chapter, verse, last };
  }
  function viewOfHash() {
    const query = /^#(search|lookup)=(.*)$/s.exec(location.hash);
    if (query) {
      try {
        return { kind: query[1], query: decodeURIComponent(query[2]) };
      } catch (error) {
        return { kind: query[1], query: '' };
      }
    }
    return chapterView(location.hash.slice(1)) || chapterView(builtIn) || { kind: 'home' };
  }
  function hashOf(kind, query) {
    return '#' + kind + '=' + encodeURIComponent(query);
  }
  // Typing edits the current history entry; the first edit after a
  // navigation makes a new one, so Back returns to the previous query.
  // Writing an entry takes the browser milliseconds, as long as a whole
  // answer, so while the reader types it is written once the keys pause.
  const UrlDelay = 300;
  let pushNext = true;
  let urlTimer = 0;
  function writeUrl() {
    clearTimeout(urlTimer);
    urlTimer = 0;
    const url = box.value === '' ? location.pathname + location.search : hashOf(mode, box.value);
    if (pushNext) history.pushState(null, '', url);
    else history.replaceState(null, '', url);
    pushNext = false;
  }
  function writeUrlSoon() {
    clearTimeout(urlTimer);
    urlTimer = setTimeout(writeUrl, UrlDelay);
  }
  function writePendingUrl() {
    if (urlTimer !== 0) writeUrl();
  }
  // A navigation makes what typing had still to write stale.
  function dropPendingUrl() {
    clearTimeout(urlTimer);
    urlTimer = 0;
  }

  // --- help ---------------------------------------------------------------------
  // The help's examples and book names are written into the page at build time.
  function showHelp(show) {
    help.hidden = !show;
    helpToggle.setAttribute('aria-expanded', String(show));
  }

  // --- rendering ------------------------------------------------------------------
  let mode = 'search';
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

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  // A verse as the reader shows it: its number, a link to itself, in the
  // margin. data-ref holds the reference as the program prints it.
  function readingVerse(index) {
    const at = place(index);
    const p = element('p', 'verse');
    p.id = at.book.osis + '.' + at.chapter + '.' + at.verse;
    p.dataset.ref = at.book.code + ' ' + at.chapter + ':' + at.verse;
    const number = element('a', 'vn', String(at.verse));
    number.href = '#' + p.id;
    number.setAttribute('aria-label', at.book.name + ' ' + at.chapter + ':' + at.verse);
    p.append(number, ' ', element('span', 'vt', textOf(index)));
    return p;
  }
  // A search hit: its full reference, a link to the verse in its chapter.
  function hitVerse(index, terms) {
    const at = place(index);
    const p = element('p', 'verse hit');
    p.dataset.ref = at.book.code + ' ' + at.chapter + ':' + at.verse;
    const ref = element('a', 'ref', at.book.name + ' ' + at.chapter + ':' + at.verse);
    ref.href = chapterHash(at.book, at.chapter, at.verse);
    const text = element('span', 'vt');
    text.append(highlighted(textOf(index), terms));
    p.append(ref, ' ', text);
    return p;
  }

  // A cursor over what a view shows.
  function searchRows(hits, terms) {
    let next = 0;
    return {
      total: hits.length,
      done: () => next >= hits.length,
      take: (target) => target.append(hitVerse(hits[next++], terms)),
    };
  }
  // A lookup's message, with the references it quotes as links that show
  // them as the box reads them.
  function messageOf(item) {
    const p = element('p', 'message');
    let at = 0;
    for (const { start, end } of item.references || []) {
      const quoted = item.message.slice(start, end);
      const link = element('a', '', quoted);
      link.href = hashOf('search', quoted);
      p.append(item.message.slice(at, start), link);
      at = end;
    }
    p.append(item.message.slice(at));
    return p;
  }
  // Passages with a heading wherever a book or a chapter begins, and the
  // lookup's messages in their place.
  function lookupRows(items, total) {
    let item = 0;
    let verse = items.length > 0 && items[0].kind === 'passage' ? items[0].first : 0;
    let shownBook = null;
    let shownChapter = 0;
    return {
      total,
      done: () => item >= items.length,
      take: (target) => {
        const current = items[item];
        if (current.kind === 'message') {
          target.append(messageOf(current));
          shownBook = null;
        } else {
          const at = place(verse);
          if (at.book !== shownBook || at.chapter !== shownChapter) {
            if (at.book !== shownBook) target.append(element('h2', 'book', at.book.name));
            target.append(element('h3', 'chapter', chapterName(at.book, at.chapter)));
            shownBook = at.book;
            shownChapter = at.chapter;
          }
          target.append(readingVerse(verse++));
          if (verse <= current.last) return;
        }
        ++item;
        if (item < items.length) {
          if (items[item].kind === 'passage') verse = items[item].first;
          if (current.kind === 'passage') {
            target.append(element('hr', 'passage-break'));
            shownBook = null;
          }
        }
      },
    };
  }

  let rows = null;  // the cursor of what is still to be rendered
  function renderMore(count) {
    if (rows === null) return;
    const fragment = document.createDocumentFragment();
    for (let i = 0; i < count && !rows.done(); ++i) rows.take(fragment);
    results.append(fragment);
    if (rows.done()) {
      rows = null;
      readerFoot.hidden = shown.kind !== 'chapter';
    }
  }
  // While the end of what is shown is within LookAhead pixels of the window,
  // or the result is short enough to be put in whole, another chunk goes in
  // on the next frame.
  const LookAhead = 2000;
  let fillQueued = false;
  function keepFilling() {
    if (rows === null || fillQueued) return;
    fillQueued = true;
    requestAnimationFrame(() => {
      fillQueued = false;
      if (rows !== null && (rows.total <= WholeUpTo || more.getBoundingClientRect().top < innerHeight + LookAhead)) {
        renderMore(NextChunk);
        keepFilling();
      }
    });
  }
  new IntersectionObserver((entries) => {
    if (entries.some((entry) => entry.isIntersecting)) keepFilling();
  }, { rootMargin: '0px 0px ' + LookAhead + 'px 0px' }).observe(more);
  // Printing takes everything.
  window.addEventListener('beforeprint', () => renderMore(Infinity));

  // Thousands with commas, as the program's count is read; without the
  // locale machinery, whose first use is slow.
  function grouped(n) {
    return String(n).replace(/\B(?=(\d{3})+$)/g, ',');
  }
  function plural(n, word) {
    return grouped(n) + ' ' + word + (n === 1 ? '' : 's');
  }

  // The chapter bar: previous, the picker, next.
  function neighbour(book, chapter, step) {
    const serial = book.firstChapter + chapter - 1 + step;
    if (serial < 0 || serial >= chapterBook.length) return null;
    const other = chapterBook[serial];
    return { book: other, chapter: serial - other.firstChapter + 1 };
  }
  // The bar above the text has arrows only; the one below names the chapter.
  function setLink(a, target, arrow, named) {
    a.hidden = target === null;
    if (target === null) return;
    const name = chapterName(target.book, target.chapter);
    a.href = chapterHash(target.book, target.chapter);
    a.textContent = named ? (arrow === 'prev' ? '‹ ' + name : name + ' ›') : (arrow === 'prev' ? '‹' : '›');
    if (named) a.removeAttribute('aria-label');
    else a.setAttribute('aria-label', (arrow === 'prev' ? 'Previous chapter, ' : 'Next chapter, ') + name);
  }
  function showChapterBar(view) {
    readerNav.hidden = false;
    const prev = neighbour(view.book, view.chapter, -1);
    const next = neighbour(view.book, view.chapter, 1);
    setLink($('prev'), prev, 'prev', false);
    setLink($('next'), next, 'next', false);
    setLink($('foot-prev'), prev, 'prev', true);
    setLink($('foot-next'), next, 'next', true);
    pickBook.value = view.book.osis;
    if (pickChapter.dataset.book !== view.book.osis) {
      pickChapter.textContent = '';
      view.book.chapters.forEach((_, i) => pickChapter.add(new Option(String(i + 1))));
      pickChapter.dataset.book = view.book.osis;
    }
    pickChapter.value = String(view.chapter);
  }
  pickBook.addEventListener('change', () => go('#' + pickBook.value + '.1'));
  pickChapter.addEventListener('change', () => go('#' + pickBook.value + '.' + pickChapter.value));
  function go(hash) {
    location.hash = hash;
  }

  // --- what is shown ----------------------------------------------------------------
  let shown = { kind: 'none' };
  let shownKey = '';
  let helpWanted = false;

  function keyOf(view) {
    if (view.kind === 'chapter') return view.book.osis + '.' + view.chapter;
    if (view.kind === 'home') return 'home';
    return view.kind + '=' + view.query;
  }
  function titleOf(view) {
    if (view.kind === 'chapter') {
      const name = chapterName(view.book, view.chapter);
      return (view.verse ? name + ':' + view.verse + (view.last > view.verse ? '–' + view.last : '') : name) +
        ' · ' + SiteName;
    }
    if (view.kind === 'search' && view.query.trim() !== '') return '“' + view.query.trim() + '” · ' + SiteName;
    if (view.kind === 'lookup' && view.query.trim() !== '') return view.query.trim() + ' · ' + SiteName;
    return SiteName;
  }

  // Begins a new result: what was shown goes, the bars follow the view.
  function clear(view) {
    waitsForEngine = false;
    results.textContent = '';
    rows = null;
    shown = view;
    shownKey = keyOf(view);
    readerNav.hidden = true;
    readerFoot.hidden = true;
    document.title = titleOf(view);
    hideShare();
  }
  function finish(announce, inputEvent) {
    status.textContent = announce;
    renderMore(FirstChunk);
    keepFilling();
    // A keystroke is timed to its laid-out results; otherwise layout waits
    // for the next frame, so that loading the page forces none.
    if (inputEvent) {
      void results.offsetHeight;
      performance.measure('lumo-input', { start: inputEvent.timeStamp });
    }
    markReady();
  }
  // The moment the page first answers with the engine in place.
  function markReady() {
    if (!window.lumoFirstResult) {
      window.lumoFirstResult = performance.now();
      performance.mark('lumo-first-result');
    }
  }

  function showChapter(view, inputEvent) {
    const key = keyOf(view);
    if (key !== shownKey || results.dataset.view) {
      // A page built with its chapter in place keeps it as it is.
      const prebuilt = results.dataset.view === key;
      delete results.dataset.view;
      if (!prebuilt) {
        if (texts === null) {
          clear(view);
          shownKey = '';  // drawn again once the text is in
          waitsForEngine = true;
          showChapterBar(view);
          showLoading(lastProgress);
          return;
        }
        clear(view);
        const first = chapterStart[view.book.firstChapter + view.chapter - 1];
        const last = chapterStart[view.book.firstChapter + view.chapter] - 1;
        rows = lookupRows([{ kind: 'passage', first, last }], last - first + 1);
        renderMore(Infinity);
      } else {
        shown = view;
        shownKey = key;
      }
      showChapterBar(view);
      readerFoot.hidden = false;
    }
    shown = view;
    document.title = titleOf(view);
    status.textContent = plural(view.book.chapters[view.chapter - 1], 'verse');
    markVerses(view);
    finish(status.textContent, inputEvent);
  }

  function markVerses(view) {
    for (const marked of results.querySelectorAll('.marked')) marked.classList.remove('marked');
    if (!view.verse) {
      window.scrollTo(0, 0);
      return;
    }
    const prefix = view.book.osis + '.' + view.chapter + '.';
    let first = null;
    for (let v = view.verse; v <= view.last; ++v) {
      const p = document.getElementById(prefix + v);
      if (p === null) continue;
      p.classList.add('marked');
      first = first || p;
    }
    if (first !== null) {
      first.scrollIntoView({ block: 'center' });
      showShare(view.book, view.chapter, view.verse, view.last);
    }
  }

  function showQuery(view, inputEvent) {
    const text = view.query;
    if (text.trim() === '') {
      showHome(view.kind === 'search' ? 'Type words to search for.' : 'Type a reference to look up.');
      return;
    }
    if (texts === null) {
      clear(view);
      showHelp(helpWanted);
      shownKey = '';
      waitsForEngine = true;
      showLoading(lastProgress);
      return;
    }
    ask({
      op: view.kind,
      query: text,
      then(reply) {
        clear(view);
        showHelp(helpWanted);
        let announce;
        if (reply.error !== undefined) {
          announce = reply.error;
        } else if (reply.reference !== undefined && reply.reference.problem !== undefined) {
          announce = reply.reference.problem + '.';
        } else if (reply.reference !== undefined) {
          const items = reply.reference.ranges.map((r) => ({ kind: 'passage', first: r.first, last: r.last }));
          const verses = items.reduce((sum, r) => sum + r.last - r.first + 1, 0);
          rows = lookupRows(items, verses);
          announce = reply.reference.display + ': ' + plural(verses, 'verse');
        } else if (view.kind === 'search') {
          if (!reply.hasTerms) {
            announce = 'No valid search phrases or words were supplied.';
          } else {
            rows = searchRows(reply.hits, reply.terms);
            announce = 'Number of search hits: ' + grouped(reply.hits.length);
          }
        } else {
          let verses = 0;
          let messages = 0;
          for (const item of reply.items) {
            if (item.kind === 'passage') verses += item.last - item.first + 1;
            else ++messages;
          }
          rows = lookupRows(reply.items, verses);
          announce = plural(verses, 'verse') + (messages > 0 ? ', ' + plural(messages, 'message') : '');
        }
        window.scrollTo(0, 0);
        finish(announce, inputEvent);
      },
    });
  }

  function showHome(announce) {
    clear({ kind: 'home' });
    showHelp(true);
    if (texts === null) return;
    status.textContent = announce;
    markReady();
  }

  // Progress is shown while what the reader asked for waits for the engine.
  let lastProgress = 0;
  let waitsForEngine = false;
  function showLoading(progress) {
    lastProgress = progress;
    if (waitsForEngine) status.textContent = 'Loading the Bible… ' + Math.round(progress * 100) + '%';
  }

  // Shows a view; inputEvent is the keystroke that led here, to time it.
  function show(view, inputEvent) {
    if (view.kind === 'chapter') {
      showHelp(false);
      showChapter(view, inputEvent);
    } else if (view.kind === 'home') {
      showHome(mode === 'search' ? 'Type words to search for.' : 'Type a reference to look up.');
    } else {
      showQuery(view, inputEvent);
    }
  }

  function applyUrl() {
    // Following a link (an example of the help, a chapter) shows its results.
    dropPendingUrl();
    helpWanted = false;
    const view = viewOfHash();
    if (view.kind === 'search' || view.kind === 'lookup') {
      setMode(view.kind);
      if (box.value !== view.query) box.value = view.query;
    } else {
      box.value = '';
    }
    pushNext = true;
    show(view, null);
  }

  function engineReady() {
    // Whatever was typed while loading counts; otherwise the URL's view.
    if (box.value !== '') show({ kind: mode, query: box.value }, null);
    else show(viewOfHash(), null);
  }

  // --- copy and share ----------------------------------------------------------------
  const share = $('share');
  const shareRef = $('share-ref');
  const shareSend = $('share-send');
  let sharing = null;  // {reference, text, url}

  function referenceOf(book, chapter, verse, last) {
    return chapterName(book, chapter).replace(/^Psalm /, 'Psalms ') + ':' + verse +
      (last > verse ? '–' + last : '');
  }
  function urlOf(book, chapter, verse, last) {
    const url = new URL(location.href);
    url.hash = book.osis + '.' + chapter + '.' + verse + (last > verse ? '-' + last : '');
    return url.href;
  }
  // The part of a verse's text inside range, the whole text when none is.
  function partOf(text, range) {
    const whole = text.textContent;
    const upTo = (container, offset) => {
      const r = document.createRange();
      r.selectNodeContents(text);
      r.setEnd(container, offset);
      return r.toString().length;
    };
    const from = range && text.contains(range.startContainer) ? upTo(range.startContainer, range.startOffset) : 0;
    const to = range && text.contains(range.endContainer) ? upTo(range.endContainer, range.endOffset) : whole.length;
    return whole.slice(from, to);
  }
  // The verses as text, each after its number when there are more than one.
  function versesText(book, chapter, verse, last, range) {
    const lines = [];
    for (let v = verse; v <= last; ++v) {
      const p = document.getElementById(book.osis + '.' + chapter + '.' + v);
      if (p !== null) lines.push((last > verse ? v + ' ' : '') + partOf(p.querySelector('.vt'), range).trim());
    }
    return lines.join('\n');
  }
  // range: the reader's selection, if the passage is one.
  function showShare(book, chapter, verse, last, range) {
    const reference = referenceOf(book, chapter, verse, last);
    sharing = {
      reference,
      text: versesText(book, chapter, verse, last, range) + '\n— ' + reference + ' (KJV)',
      url: urlOf(book, chapter, verse, last),
    };
    shareRef.textContent = reference;
    shareSend.hidden = typeof navigator.share !== 'function';
    share.hidden = false;
  }
  function hideShare() {
    share.hidden = true;
    sharing = null;
  }
  function copied(text, what) {
    const done = () => {
      status.textContent = what + ' copied';
    };
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(text).then(done, () => fallbackCopy(text) && done());
    else if (fallbackCopy(text)) done();
  }
  function fallbackCopy(text) {
    const area = element('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.className = 'hidden';
    document.body.append(area);
    area.select();
    const ok = document.execCommand('copy');
    area.remove();
    return ok;
  }
  $('share-copy').addEventListener('click', () => {
    if (sharing) copied(sharing.text, sharing.reference);
  });
  $('share-link').addEventListener('click', () => {
    if (sharing) copied(sharing.url, 'Link to ' + sharing.reference);
  });
  shareSend.addEventListener('click', () => {
    if (sharing) navigator.share({ title: sharing.reference, text: sharing.text, url: sharing.url }).catch(() => {});
  });
  $('share-close').addEventListener('click', hideShare);

  // A selection inside one chapter offers itself for copying and sharing.
  function verseOf(node) {
    const e = node && (node.nodeType === 1 ? node : node.parentElement);
    return e && e.closest ? e.closest('#results .verse[id]') : null;
  }
  document.addEventListener('selectionchange', () => {
    const selection = document.getSelection();
    if (selection.isCollapsed || selection.rangeCount === 0) return;
    const start = verseOf(selection.anchorNode);
    const end = verseOf(selection.focusNode);
    if (start === null || end === null) return;
    const [a, b] = [start.id.split('.'), end.id.split('.')];
    if (a[0] !== b[0] || a[1] !== b[1]) return;
    const book = bookOfOsis.get(a[0].toLowerCase());
    const first = Math.min(Number(a[2]), Number(b[2]));
    const last = Math.max(Number(a[2]), Number(b[2]));
    showShare(book, Number(a[1]), first, last, selection.getRangeAt(0));
  });

  // --- events -------------------------------------------------------------------
  let typingTimer = 0;
  // What the box asks for, as a view of the page.
  function viewOfBox(text) {
    return { kind: mode, query: text };
  }
  box.addEventListener('input', (event) => {
    clearTimeout(typingTimer);
    const view = viewOfBox(box.value);
    if (mode === 'search' && box.value.trim().length === 1) {
      typingTimer = setTimeout(() => show(view, null), OneLetterDelay);
    } else {
      show(view, event);
    }
    writeUrlSoon();
  });
  box.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && (box.value !== '' || shown.kind !== 'home')) {
      box.value = '';
      pushNext = true;
      writeUrl();
      show({ kind: 'home' }, null);
      event.preventDefault();
    }
  });
  document.getElementById('query').addEventListener('submit', (event) => {
    event.preventDefault();
    writePendingUrl();
    pushNext = true;
    clearTimeout(typingTimer);
    if (shownKey !== keyOf(viewOfBox(box.value))) show(viewOfBox(box.value), null);
    // On a phone, Enter puts the keyboard away to show the results.
    box.blur();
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
      show(box.value === '' ? { kind: 'home' } : viewOfBox(box.value), null);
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
    const typing = (target instanceof HTMLInputElement && target.type !== 'radio') || target instanceof HTMLSelectElement;
    if (event.key === '/' && !typing && !event.ctrlKey && !event.metaKey && !event.altKey) {
      event.preventDefault();
      box.focus();
      box.select();
    }
  });
  window.addEventListener('hashchange', applyUrl);
  window.addEventListener('pagehide', writePendingUrl);
  window.addEventListener('popstate', () => {
    dropPendingUrl();
    if (keyOf(viewOfHash()) !== shownKey) applyUrl();
  });

  // --- start ----------------------------------------------------------------------
  const initial = viewOfHash();
  if (initial.kind === 'search' || initial.kind === 'lookup') {
    setMode(initial.kind);
    box.value = initial.query;
  } else {
    setMode('search');
  }
  if (initial.kind === 'home') box.focus();
  show(initial, null);
  document.documentElement.classList.remove('has-view');
  startEngine();
  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register(new URL('sw.js', siteRoot)).catch(() => {});
})();
