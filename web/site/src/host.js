// The engine's host: fetches, unpacks and compiles the wasm, then answers the
// page's queries. Over HTTP it runs in a Web Worker, so that none of that
// work holds up the page; a page opened from a folder (file://, where a
// browser starts no workers) loads it as a plain script instead.
// Messages in: {id, op: 'search', query, mode, scope, offset, limit}, {id,
// op: 'lookup' | 'reference', query}, {id, op: 'format', ranges}, {id, op:
// 'votd', date}, {id, op: 'printed', first, last, words} or {id, op:
// 'lexicon', number}. A search is answered with {count, totalMatches, terms,
// verses, matches} as lumoEngine's searchWords gives them (and suggestions
// when it finds nothing), or {error}; a search that is a reference and
// 'reference' are answered with {reference: {display, ranges} or {display,
// problem}} (for 'reference', null when the text is none); 'format' with
// {display}, the readable form of the ranges; a lookup's message item may
// carry references: [{start, end}], the references it quotes; a search
// without hits or a lookup without passages carries suggestions, the query
// put right where its book name is misspelt ("John 3:16" for "Jhon 3:16");
// {op: 'votd', date: 'YYYY-MM-DD'} is answered with {reference, first,
// last}, the verse of that day; 'printed' with {printed: [each verse's
// marks], words?: [each verse's tagged words]}; 'lexicon' with {entry}, null
// for a number without one. Out: {progress}, then {ready, texts, offsets}
// (every verse's text as UTF-8 in one Uint8Array, verse i being bytes
// offsets[i] to offsets[i + 1]) or {failed}, then one reply per query with
// its id.
import createLumoCore from 'generated:lumo_core.js';
import { lumoEngine, lumoLongestReference } from '../../js/engine.js';

// respond(message, transfer) sends a message to the page; readDataSet(name)
// resolves to the bytes of a data set's file, which the engine asks for when
// a query first needs it (the word index: a search by words).
export function lumoHost(respond, readDataSet) {
  let engine = null;

  // The wasm travels gzip-compressed as a plain file, whatever the server
  // does; it is unpacked as it arrives and compiled as it is unpacked.
  function unpacked(response) {
    if (!response.ok) throw new Error('lumo.wasm.gz: HTTP ' + response.status);
    const total = Number(response.headers.get('content-length')) || 0;
    let received = 0;
    let reported = 0;
    const counted = response.body.pipeThrough(
      new TransformStream({
        transform(chunk, controller) {
          received += chunk.byteLength;
          if (total > 0 && received - reported > total / 50) {
            reported = received;
            respond({ progress: Math.min(received / total, 1) });
          }
          controller.enqueue(chunk);
        },
      }),
    );
    // A server that labels .gz files as gzip-encoded has the browser unpack it.
    const encoded = /gzip/.test(response.headers.get('content-encoding') || '');
    const body = encoded ? counted : counted.pipeThrough(new DecompressionStream('gzip'));
    return new Response(body, { headers: { 'content-type': 'application/wasm' } });
  }

  // packed: a promise of the fetch of lumo.wasm.gz.
  function start(packed) {
    packed
      .then((response) =>
        createLumoCore({
          instantiateWasm(imports, receive) {
            WebAssembly.instantiateStreaming(unpacked(response), imports)
              .then((result) => receive(result.instance))
              .catch((error) => respond({ failed: error.message }));
            return {};
          },
        }),
      )
      .then((core) => {
        engine = lumoEngine(core, readDataSet);
        // Every verse's text in one buffer, which moves to the page without
        // a copy.
        const { texts, offsets } = engine.verseTexts();
        respond({ ready: true, texts, offsets }, [texts.buffer, offsets.buffer]);
      })
      .catch((error) => respond({ failed: error.message }));
  }

  // The one reference that the whole text is, as people write them
  // ("1 John 3:16", "Song of Solomon 2:1"), or null.
  function wholeReference(text) {
    const trimmed = text.trim();
    // A query of a megabyte is not read twice.
    if (trimmed.length > lumoLongestReference) return null;
    const found = engine.findReferences(trimmed);
    if (found.length !== 1 || found[0].start !== 0 || found[0].end !== trimmed.length) return null;
    const { display, ranges, status, problem } = found[0];
    return status === 'found' ? { display, ranges } : { display, problem };
  }

  function answer(message) {
    if (message.op === 'search') {
      // Text that is a reference shows its passage; anything else searches.
      const reference = wholeReference(message.query);
      if (reference !== null) return { reference };
      const { mode, scope, offset, limit } = message;
      const { count, totalMatches, terms, verses, matches } = engine.searchWords(message.query, {
        mode,
        scope,
        offset,
        limit,
      });
      const reply = { count, totalMatches, hasTerms: terms.length > 0, verses, matches };
      // Nothing found may be a reference with a misspelt book ("Jhon 3:16").
      if (count === 0) reply.suggestions = engine.suggestReferences(message.query);
      return reply;
    }
    if (message.op === 'lookup') {
      const items = engine.lookupItems(message.query);
      // A message that quotes a reference as people write it ("1 john 3:16")
      // links to its passage.
      for (const item of items) {
        if (item.kind !== 'message') continue;
        const found = engine.findReferences(item.message);
        if (found.length > 0) item.references = found.map(({ start, end }) => ({ start, end }));
      }
      // A lookup that prints nothing at all may still be a reference that
      // names no verse ("Ps 151"): say so in words.
      if (items.length === 0) {
        const reference = wholeReference(message.query);
        if (reference !== null && reference.problem !== undefined) return { items, reference };
      }
      if (items.some((item) => item.kind === 'passage')) return { items };
      return { items, suggestions: engine.suggestReferences(message.query) };
    }
    // A passage named in another form, by an address: the one reference the
    // text is, or null.
    if (message.op === 'reference') return { reference: wholeReference(message.query) };
    if (message.op === 'format') return { display: engine.referenceForms(message.ranges).display };
    if (message.op === 'votd') {
      const { reference, verses } = engine.verseOfTheDay(message.date);
      return { reference, first: verses[0].index, last: verses.at(-1).index };
    }
    // The verses first..last as a printed KJV sets them: their marks and,
    // with words, their words' Strong's numbers.
    if (message.op === 'printed') {
      const { first, last } = message;
      const printed = [];
      const words = message.words ? [] : undefined;
      for (let index = first; index <= last; ++index) {
        printed.push(engine.marks(index));
        words?.push(engine.strongs(index));
      }
      return words ? { printed, words } : { printed };
    }
    if (message.op === 'lexicon') return { entry: engine.lexicon(message.number) };
    throw new Error('unknown request ' + message.op);
  }

  // A query that needs a data set not yet in waits for it, then is
  // answered again (and again, for one that needs a second set).
  async function handle(message) {
    let reply;
    try {
      const loaded = new Set();
      while (reply === undefined) {
        try {
          reply = answer(message);
        } catch (error) {
          if (error.dataSet === undefined || loaded.has(error.dataSet)) throw error;
          loaded.add(error.dataSet);
          await engine.load(error.dataSet);
        }
      }
    } catch (error) {
      reply = { error: error.message };
    }
    reply.id = message.id;
    respond(reply);
  }

  return { start, handle };
}
