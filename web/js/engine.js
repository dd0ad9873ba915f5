// The JavaScript face of the engine, shared by the npm package and the page.
// lumoEngine() checks arguments and turns the core's {error} results into
// exceptions; lumoApi() builds the package's public object on top of it.
//
// The data sets (the word index of the search by words, the KJV's marks,
// the Strong's numbers of its words, the Strong's lexicon) are not in the
// wasm: readDataSet(name) fetches or reads a set's file, <name>.lumo, and
// load(name) hands it to the core once. A call that needs a set not loaded
// throws an Error whose dataSet names it.

// With the u flag only an unpaired surrogate matches: the one thing a
// JavaScript string can hold that has no UTF-8 form.
const lumoUnpairedSurrogate = /[\uD800-\uDFFF]/u;

// The longest text read as one reference or book name, in UTF-16 units: no
// reference is that long, and a suggestion's time grows with the text it
// reads. A longer text gets no suggestions, and the page reads none as a
// reference.
export const lumoLongestReference = 1000;

export function lumoEngine(core, readDataSet) {
  const verseCount = core.verseCount();

  function unwrap(result) {
    if (result.error !== undefined) throw new Error(result.error);
    if (result.missing !== undefined) {
      const error = new Error(
        "the data set '" + result.missing + "' is not loaded: await load('" + result.missing + "') first",
      );
      error.dataSet = result.missing;
      throw error;
    }
    return result;
  }

  // The sets attached, or on their way, by name; one that failed to arrive
  // may be asked for again.
  const dataSets = new Map();
  function load(name) {
    if (typeof name !== 'string') return Promise.reject(new TypeError('load() takes the name of a data set'));
    if (!dataSets.has(name)) {
      const loading = Promise.resolve()
        .then(() => readDataSet(name))
        .then((bytes) => {
          unwrap(core.attachDataSet(bytes));
        });
      loading.catch(() => dataSets.delete(name));
      dataSets.set(name, loading);
    }
    return dataSets.get(name);
  }

  // Every offset, limit and verse index the package takes: a whole number,
  // 0 or more.
  function checkWhole(value, what) {
    if (typeof value !== 'number') throw new TypeError(what + ' must be a number, not of type ' + typeof value);
    if (!Number.isInteger(value) || value < 0)
      throw new RangeError(what + ' must be a whole number, 0 or more, not ' + value);
  }

  // An offset or a limit past the last verse skips, or gives, every verse; the
  // core counts in 32 bits, so it is handed no more than the verse count.
  function checkCount(value, what) {
    checkWhole(value, what);
    return Math.min(value, verseCount);
  }

  function checkIndex(index, what = 'verse index') {
    checkWhole(index, what);
    if (index >= verseCount) throw new RangeError(what + ' ' + index + ' is not in 0..' + (verseCount - 1));
  }

  // lumo::search: {terms, count, totalMatches, verses (a Uint16Array of
  // indexes), matches (a Uint32Array: for each verse its number of matches,
  // then each one's start and end)}.
  function searchWords(query, options) {
    checkText(query, 'search string');
    const { mode = 'substring', scope = '', offset = 0, limit = null, order = 'canonical' } = options ?? {};
    if (typeof mode !== 'string') throw new TypeError('mode must be a string');
    if (typeof order !== 'string') throw new TypeError('order must be a string');
    checkText(scope, 'scope');
    const skipped = checkCount(offset, 'offset');
    const most = limit === null ? -1 : checkCount(limit, 'limit');
    return unwrap(core.searchWords(query, mode, scope, skipped, most, order));
  }

  function checkText(text, what) {
    if (typeof text !== 'string') throw new TypeError(what + ' must be a string');
    if (lumoUnpairedSurrogate.test(text)) throw new Error(what + ' is not valid UTF-8');
  }

  function run(args) {
    if (!Array.isArray(args)) throw new TypeError('run() takes an array of strings');
    args.forEach((arg, i) => {
      if (typeof arg !== 'string') throw new TypeError('argument ' + (i + 1) + ' is not a string');
    });
    // The program checks every argument before it prints anything.
    args.forEach((arg, i) => {
      if (lumoUnpairedSurrogate.test(arg)) throw new Error('lumo_app: argument ' + (i + 1) + ' is not valid UTF-8');
    });
    return unwrap(core.run(args)).output;
  }

  // A verse's marks, as lumo_serve's marks=1 adds them (the set 'marks').
  function marks(index) {
    checkIndex(index);
    return unwrap(core.verseMarks(index));
  }

  // A verse's words with their Strong's numbers (the set 'strongs').
  function strongs(index) {
    checkIndex(index);
    return unwrap(core.verseStrongs(index)).words;
  }

  // A number's lexicon entry, or null where it has none (the set 'lexicon').
  function lexicon(number) {
    checkText(number, "Strong's number");
    return unwrap(core.lexiconEntry(number)).entry;
  }

  function verse(index) {
    checkIndex(index);
    const found = unwrap(core.verse(index));
    return {
      index,
      book: found.book,
      code: found.code,
      osis: found.osis,
      bookName: found.bookName,
      chapter: found.chapter,
      verse: found.verse,
      text: found.text,
    };
  }

  // Verse indexes in ascending order, as a Uint16Array.
  function searchIndexes(text) {
    checkText(text, 'search string');
    return unwrap(core.search(text));
  }

  function searchTerms(text) {
    return searchIndexes(text).terms;
  }

  // Passages as index ranges and messages, in the order the program prints.
  function lookupItems(text) {
    checkText(text, 'lookup string');
    return unwrap(core.lookup(text)).items;
  }

  // One group per reference: its text, passages and problems.
  function lookupGroups(text) {
    checkText(text, 'lookup string');
    return unwrap(core.lookup(text)).groups;
  }

  const bookTable = Object.freeze(core.books().map((book) => Object.freeze(book)));

  // References as people write them, with offsets into the JavaScript string.
  function findReferences(text) {
    checkText(text, 'text');
    const { numbers, strings } = unwrap(core.findReferences(text));
    const fields = strings.split('\n');
    const references = [];
    for (let at = 0, field = 0; at < numbers.length; field += 4) {
      const [start, end, book, count] = numbers.subarray(at, at + 4);
      const ranges = [];
      for (let i = 0; i < count; ++i) ranges.push({ first: numbers[at + 4 + 2 * i], last: numbers[at + 5 + 2 * i] });
      at += 4 + 2 * count;
      references.push({
        start,
        end,
        text: text.slice(start, end),
        osis: fields[field],
        display: fields[field + 1],
        ranges,
        status: fields[field + 2],
        problem: fields[field + 3],
        book,
      });
    }
    return references;
  }

  function referenceForms(ranges) {
    if (!Array.isArray(ranges)) throw new TypeError('formatReference() takes an array of {first, last}');
    const pairs = [];
    for (const [i, range] of ranges.entries()) {
      const { first, last } = range ?? {};
      checkIndex(first, 'ranges[' + i + '].first');
      checkIndex(last, 'ranges[' + i + '].last');
      if (first > last) throw new RangeError('range ' + first + '..' + last + ' ends before it starts');
      pairs.push(first, last);
    }
    return unwrap(core.formatReference(pairs));
  }

  // The books a misspelt name most likely means, best first, from the table.
  function suggestBooks(name) {
    checkText(name, 'book name');
    if (name.length > lumoLongestReference) return [];
    return Array.from(unwrap(core.suggestBooks(name)).books, (index) => bookTable[index - 1]);
  }

  // "Jhon 3:16" put right: ["John 3:16"].
  function suggestReferences(text) {
    checkText(text, 'reference');
    if (text.length > lumoLongestReference) return [];
    const joined = unwrap(core.suggestReferences(text)).references;
    return joined === '' ? [] : joined.slice(0, -1).split('\n');
  }

  // The verse of a date's day in the UTC calendar, as lumo_serve's /v1/votd
  // gives it: a Date, or a 'YYYY-MM-DD' string; today without one.
  function verseOfTheDay(date = new Date()) {
    let time = NaN;
    if (date instanceof Date) time = date.getTime();
    else if (typeof date === 'string' && /^\d{4}-\d\d-\d\d$/.test(date)) {
      time = Date.parse(date + 'T00:00:00Z');
      // Date.parse rolls 2026-02-30 over to March; a date must be a day.
      if (!Number.isNaN(time) && new Date(time).toISOString().slice(0, 10) !== date) time = NaN;
    } else throw new TypeError("verseOfTheDay() takes a Date or a 'YYYY-MM-DD' string");
    if (Number.isNaN(time)) throw new RangeError('not a calendar date: ' + date);
    const day = Math.floor(time / 86400000);
    const { first, last } = unwrap(core.verseOfTheDay(day));
    const forms = referenceForms([{ first, last }]);
    const verses = [];
    for (let index = first; index <= last; ++index) verses.push(verse(index));
    return {
      date: new Date(day * 86400000).toISOString().slice(0, 10),
      reference: forms.display,
      osis: forms.osis,
      verses,
    };
  }

  // Every verse's text as UTF-8: {texts: Uint8Array, offsets: Uint32Array},
  // verse i being bytes offsets[i] to offsets[i + 1]. For the page's host.
  function verseTexts() {
    return unwrap(core.verseTexts());
  }

  return {
    verseCount,
    run,
    verse,
    verseTexts,
    marks,
    strongs,
    lexicon,
    load,
    searchWords,
    searchIndexes,
    searchTerms,
    lookupItems,
    lookupGroups,
    books: () => bookTable,
    findReferences,
    referenceForms,
    suggestBooks,
    suggestReferences,
    verseOfTheDay,
  };
}

export function lumoApi(engine) {
  const versesOf = (first, last) => {
    const verses = [];
    for (let i = first; i <= last; ++i) verses.push(engine.verse(i));
    return verses;
  };
  return Object.freeze({
    verseCount: engine.verseCount,
    run: engine.run,
    verse: engine.verse,
    books: engine.books,
    lookupGroups: engine.lookupGroups,
    searchTerms: engine.searchTerms,
    findReferences: engine.findReferences,
    formatReference: (ranges) => engine.referenceForms(ranges).display,
    formatOsis: (ranges) => engine.referenceForms(ranges).osis,
    suggestBooks: engine.suggestBooks,
    suggestReferences: engine.suggestReferences,
    verseOfTheDay: engine.verseOfTheDay,
    load: engine.load,
    marks: engine.marks,
    strongs: engine.strongs,
    lexicon: engine.lexicon,
    // What lumo_serve's /v1/search answers, in the package's spelling: the
    // page's verses as hits, each with its matches as [start, end].
    search(query, options = {}) {
      const found = engine.searchWords(query, options);
      const hits = [];
      let at = 0;
      for (const index of found.verses) {
        const matches = [];
        for (let count = found.matches[at++]; count > 0; --count, at += 2)
          matches.push([found.matches[at], found.matches[at + 1]]);
        hits.push({ ...engine.verse(index), matches });
      }
      const answer = { query, mode: options?.mode ?? 'substring' };
      if (options?.scope !== undefined) answer.scope = options.scope;
      return Object.assign(answer, {
        order: options?.order ?? 'canonical',
        terms: found.terms,
        hasTerms: found.terms.length > 0,
        count: found.count,
        totalMatches: found.totalMatches,
        offset: options?.offset ?? 0,
        limit: options?.limit ?? null,
        hits,
      });
    },
    lookup(text) {
      return engine
        .lookupItems(text)
        .map((item) =>
          item.kind === 'passage'
            ? { kind: 'passage', first: item.first, last: item.last, verses: versesOf(item.first, item.last) }
            : { kind: 'message', message: item.message },
        );
    },
  });
}
