// The King James Bible with lumo_app's search and reference lookup, compiled
// to WebAssembly. Strings are JavaScript strings; a string holding an
// unpaired surrogate is the JavaScript form of invalid UTF-8.

import type * as Names from './lumo-kjv-names.js';

/**
 * Why a reference of a lookup could not be used: a piece that is neither a
 * book name nor a number ('unknown_chunk'), pieces that form no reference
 * ('incorrect_reference'), or a fault of the library ('broken_state').
 */
export type LookupProblemKind = Names.LookupProblemKind;

/** 'old' (Genesis to Malachi) or 'new' (Matthew to Revelation). */
export type Testament = Names.Testament;

/** One verse. `index` is its position in canonical order (0 is Genesis 1:1). */
export interface Verse {
  index: number;
  /** 1 (Genesis) to 66 (Revelation). */
  book: number;
  /** The book code lumo_app prints, "Gen" ... "Rev". */
  code: string;
  /** The OSIS book code, "Gen", "John", "1John". */
  osis: string;
  /** The book's name, "Genesis", "Song of Solomon", "1 John". */
  bookName: string;
  chapter: number;
  verse: number;
  text: string;
}

/**
 * How a term meets a verse: 'substring', letters anywhere, as lumo_app -s
 * compares them (god and gold for "go"); 'word', whole words; 'forms', whole
 * words with every form of each the KJV uses (went and gone for "go").
 */
export type SearchMode = Names.SearchMode;

/** 'canonical', Genesis to Revelation; 'relevance', by BM25, the most relevant first. */
export type SearchOrder = Names.SearchOrder;

/**
 * A data set the wasm leaves out, fetched when first needed: 'words', the
 * word index; 'marks', the KJV's marks; 'strongs', the Strong's numbers of
 * its words; 'lexicon', the Strong's lexicon.
 */
export type DataSetName = Names.DataSetName;

export interface SearchOptions {
  /** 'substring' without it. */
  mode?: SearchMode;
  /** "" (the whole Bible), "OT", "NT", a book ("John"), books ("Rom-Phm") or a reference ("Ps 119"). */
  scope?: string;
  /**
   * The verses of the answer to skip: a whole number, 0 or more; 0 without
   * it. Any number past the last verse found skips them all (hits is empty,
   * count still every verse).
   */
  offset?: number;
  /**
   * The most verses to give: a whole number, 0 or more; all without it, with
   * null, or with any number of at least the verses found.
   */
  limit?: number | null;
  /** 'canonical' without it. */
  order?: SearchOrder;
}

/** A verse of a search, with where its matches stand. */
export interface SearchHit extends Verse {
  /**
   * Each match's [start, end) in text, in UTF-16 code units (the text is
   * ASCII): a phrase is one match, and matches that overlap are joined.
   */
  matches: [number, number][];
}

/** What lumo_serve's /v1/search answers, in the package's spelling. */
export interface SearchResult {
  query: string;
  mode: SearchMode;
  /** Only when the options gave one. */
  scope?: string;
  order: SearchOrder;
  /**
   * The terms as the search read them: for 'substring' lower-cased as
   * lumo_app compares them; otherwise love, "love one another", -hate, strong:H1696.
   */
  terms: string[];
  /** false when the query held no term; hits is then empty. */
  hasTerms: boolean;
  /** Every verse that matches, whatever the page. */
  count: number;
  /** Every match in them. */
  totalMatches: number;
  offset: number;
  limit: number | null;
  /** The page: `limit` verses from `offset`, in the order asked for. */
  hits: SearchHit[];
}

/** 'jesus' (printed in red), 'added' (supplied words, in italics), 'divine-name' (LORD, in small capitals). */
export type MarkKind = Names.MarkKind;

/** A verse's marks, as lumo_serve adds them with marks=1. Offsets are UTF-16 units of Verse.text (ASCII). */
export interface VerseMarks {
  /** Whole words [start, end), by start; a supplied word may lie inside red. */
  marks: { kind: MarkKind; start: number; end: number }[];
  /** Only where a paragraph begins at the verse. */
  paragraph?: true;
  /** Only for poetry: where each line begins, ascending. */
  lines?: number[];
  /** Only where one stands before the verse: a Psalm's title, an acrostic heading. */
  title?: string;
  /** Only where one follows the verse: the subscription of a letter. */
  subscription?: string;
  /** Only where the verse has notes: each after the words it names, at their end. */
  notes?: { at: number; text: string }[];
}

/** Words of a verse [start, end) and the Strong's numbers under them ("H7225", "G25"). */
export interface TaggedWords {
  start: number;
  end: number;
  strong: string[];
}

/** A Strong's lexicon entry, as lumo_serve's /v1/lexicon/{number} answers it. */
export interface LexiconEntry {
  number: string;
  lemma: string;
  transliteration: string;
  pronunciation: string;
  derivation: string;
  definition: string;
  /** The English words the KJV renders the number by, most frequent first. */
  renderings: { text: string; count: number }[];
}

/** The verses first..last inclusive (indexes as in Verse.index). */
export interface LookupPassage {
  kind: 'passage';
  first: number;
  last: number;
  verses: Verse[];
}

/** A reference that could not be used: the line lumo_app prints for it. */
export interface LookupMessage {
  kind: 'message';
  message: string;
}

export type LookupItem = LookupPassage | LookupMessage;

/** One reference of a lookup string (the text between two ';'). */
export interface LookupGroup {
  /** As the lookup split it off: lower-cased, its spacing tidied. */
  reference: string;
  /** Verse index ranges, first <= last, in order. */
  passages: { first: number; last: number }[];
  /** After the passages: a problem ends the reference. */
  problems: { kind: LookupProblemKind; message: string }[];
}

/** One of the 66 books. */
export interface Book {
  /** 1 (Genesis) to 66 (Revelation). */
  index: number;
  name: string;
  /** What lumo_app prints, "Gen", "Jhn". */
  code: string;
  /** The OSIS book code. */
  osis: string;
  /** The USFM book code, "GEN", "SNG", "1JN". */
  usfm: string;
  testament: Testament;
  /** What heads one of its chapters: "Psalm" for the Psalms, the name for every other book. */
  heading: string;
  /** The lookup's canonical abbreviation and its other accepted names. */
  abbreviation: string;
  aliases: readonly string[];
  /** Verses of chapter 1, 2, ...; its length is the number of chapters. */
  verseCounts: readonly number[];
  /** The verse indexes of the book's first and last verse. */
  first: number;
  last: number;
}

/** The verses first..last inclusive (indexes as in Verse.index). */
export interface VerseRange {
  first: number;
  last: number;
}

/**
 * 'found': every part names verses. The others name no verse for at least
 * one part: a chapter the book lacks ('no_such_chapter', "Ps 151"), a verse
 * the chapter lacks ('no_such_verse', "Jude 26"), or a range that ends
 * before it starts ('backward_range', "Gen 1:5-3").
 */
export type ReferenceStatus = Names.ReferenceStatus;

/** A reference found in text, as people write them ("1 Jn 3:16-18"). */
export interface FoundReference {
  /** Offsets in the string given (UTF-16 code units): text === input.slice(start, end). */
  start: number;
  end: number;
  text: string;
  /** OSIS form, parts joined by ',': "John.3.16-John.3.18", "Ps.23", "Jude.1.3". */
  osis: string;
  /** Readable form: "John 3:16–18", "Psalm 23", "Jude 3"; empty when no part names verses. */
  display: string;
  /** The parts that name verses, in the text's order. */
  ranges: VerseRange[];
  status: ReferenceStatus;
  /** Unless status is 'found': why, in words ("Psalms has 150 chapters"). */
  problem: string;
  /** 1 (Genesis) to 66 (Revelation). */
  book: number;
}

export interface Lumo {
  /** The number of verses, 31,103. */
  readonly verseCount: number;
  /**
   * Exactly what lumo_app prints on standard output for these arguments
   * (the program's path not included). Throws an Error whose message is the
   * program's diagnostic where lumo_app would exit with status 101.
   */
  run(args: readonly string[]): string;
  /**
   * The verses that hold every term of the query (and, in the modes 'word'
   * and 'forms', none written with a '-'). Throws an Error for text that is
   * not valid UTF-8, an unknown mode or order, or a scope that names no
   * verse; a TypeError for an offset or limit that is not a number, and a
   * RangeError for one that is not a whole number, 0 or more (NaN, -1,
   * 1.5, Infinity); in the modes 'word' and 'forms' an Error whose dataSet
   * is 'words' until the word index is loaded (load('words')).
   */
  search(query: string, options?: SearchOptions): SearchResult;
  /**
   * Fetches (under Node, reads) a data set and hands it to the engine, once;
   * resolves when calls that need it can answer.
   */
  load(dataSet: DataSetName): Promise<void>;
  /** The terms a search string stands for, lower-cased as they are compared. */
  searchTerms(text: string): string[];
  /** Passages and messages in the order lumo_app prints them. */
  lookup(text: string): LookupItem[];
  /** The same references, one group each. */
  lookupGroups(text: string): LookupGroup[];
  /** The 66 books in canonical order. */
  books(): readonly Book[];
  /**
   * Every Bible reference in a text written by people, in order. Throws an
   * Error when the text is not valid UTF-8.
   */
  findReferences(text: string): FoundReference[];
  /**
   * The readable form of verse ranges: "John 3:16–18; 4:2". Throws a
   * TypeError for a first or last that is not a number, and a RangeError for
   * one that is not a verse index (a whole number, 0 <= index < verseCount)
   * or a range that ends before it starts.
   */
  formatReference(ranges: readonly VerseRange[]): string;
  /** The OSIS form of verse ranges: "John.3.16-John.3.18,John.4.2"; throws as formatReference. */
  formatOsis(ranges: readonly VerseRange[]): string;
  /**
   * The books a misspelt book name most likely means, best first, at most
   * three ("Jhon": John, Jonah); none for a name that names a book or is
   * near none, and none, unread, for one of more than 1,000 characters
   * (UTF-16 code units).
   */
  suggestBooks(name: string): Book[];
  /**
   * A reference with its book name put right: "Jhon 3:16" gives ["John 3:16"].
   * None, unread, for a text of more than 1,000 characters (UTF-16 code units).
   */
  suggestReferences(text: string): string[];
  /**
   * The verse of the day from lumo's list of well-known verses, the same as
   * lumo_serve's /v1/votd: for a Date's day or a 'YYYY-MM-DD' date in the
   * UTC calendar, today without one. Throws a RangeError for a date that is
   * no day.
   */
  verseOfTheDay(date?: Date | string): VerseOfTheDay;
  /**
   * Throws a TypeError for an index that is not a number, and a RangeError
   * unless it is a whole number with 0 <= index < verseCount.
   */
  verse(index: number): Verse;
  /**
   * The marks of a verse: the words of Jesus, supplied words, the divine
   * name, paragraph, poetry lines, title, subscription, notes. Throws as
   * verse() for a bad index, and an Error whose dataSet is 'marks' until
   * load('marks').
   */
  marks(index: number): VerseMarks;
  /**
   * The words of a verse that carry Strong's numbers, in order. Throws as
   * verse() for a bad index, and an Error whose dataSet is 'strongs' until
   * load('strongs').
   */
  strongs(index: number): TaggedWords[];
  /**
   * The lexicon entry of a Strong's number ("H7225", "G25": no leading
   * zeros), or null where there is none. Throws an Error whose dataSet is
   * 'lexicon' until load('lexicon').
   */
  lexicon(number: string): LexiconEntry | null;
}

export interface VerseOfTheDay {
  /** The day, 'YYYY-MM-DD' (UTC). */
  date: string;
  /** Readable form: "Proverbs 3:5–6". */
  reference: string;
  /** OSIS form: "Prov.3.5-Prov.3.6". */
  osis: string;
  verses: Verse[];
}

export interface CreateLumoOptions {
  /**
   * Where the wasm is, when not beside the module (where bundlers that know
   * `new URL('./lumo-kjv.wasm', import.meta.url)` put it): a URL to fetch (or,
   * under Node, a file: URL or path to read), a Response or a promise of one,
   * its bytes, or a WebAssembly.Module compiled already.
   */
  wasm?: string | URL | Response | PromiseLike<Response> | ArrayBuffer | ArrayBufferView | WebAssembly.Module;
  /** Data sets to load before createLumo resolves, such as ['words']. */
  load?: readonly DataSetName[];
  /**
   * Where a data set's file is, when not beside the module
   * (lumo-kjv-words.lumo, lumo-kjv-marks.lumo ...): as for wasm, a URL or path, a Response or a
   * promise of one, or its bytes.
   */
  dataSets?: Partial<
    Record<DataSetName, string | URL | Response | PromiseLike<Response> | ArrayBuffer | ArrayBufferView>
  >;
}

/**
 * Loads the engine; resolves once it can answer. In a browser the wasm
 * compiles while it downloads when the server sends it as application/wasm.
 */
export function createLumo(options?: CreateLumoOptions): Promise<Lumo>;
export default createLumo;
