// The King James Bible with lumo_app's search and reference lookup, compiled
// to WebAssembly. Strings are JavaScript strings; a string holding an
// unpaired surrogate is the JavaScript form of invalid UTF-8.

/** One verse. `index` is its position in canonical order (0 is Genesis 1:1). */
export interface Verse {
  index: number;
  /** 1 (Genesis) to 66 (Revelation). */
  book: number;
  /** The book code lumo_app prints, "Gen" ... "Rev". */
  code: string;
  chapter: number;
  verse: number;
  text: string;
}

export interface SearchResult {
  /** false when the string held no word or phrase; hits is then empty. */
  hasTerms: boolean;
  /** Every verse holding all the terms, in canonical order. */
  hits: Verse[];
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

export interface Lumo {
  /** The number of verses, 31,103. */
  readonly verseCount: number;
  /**
   * Exactly what lumo_app prints on standard output for these arguments
   * (the program's path not included). Throws an Error whose message is the
   * program's diagnostic where lumo_app would exit with status 101.
   */
  run(args: readonly string[]): string;
  /** Throws an Error when the text is not valid UTF-8. */
  search(text: string): SearchResult;
  /** The terms a search string stands for, lower-cased as they are compared. */
  searchTerms(text: string): string[];
  /** Passages and messages in the order lumo_app prints them. */
  lookup(text: string): LookupItem[];
  /** Throws a RangeError unless 0 <= index < verseCount. */
  verse(index: number): Verse;
}

/** Loads the engine; resolves once it can answer. */
export function createLumo(): Promise<Lumo>;
export default createLumo;
