// A generated text of references in prose whose answer is known by
// construction: each reference is written from a book, chapter and verses
// drawn at random (seeded), in one of the ways people write them, between
// sentences that hold no reference, one or two to a sentence (a list joined by
// "; ", ", also " or " and "); and the everyday sentences whose words look
// like book names. The verses a reference names come from the package's
// own verse table, so both readers are scored on the verses they name.

// Every book: full name, then the abbreviations people write (SBL, the
// Catholic editions' and common ones).
export const Books = [
  ['Genesis', 'Gen', 'Gn'],
  ['Exodus', 'Exod', 'Exo', 'Ex'],
  ['Leviticus', 'Lev', 'Lv'],
  ['Numbers', 'Num', 'Nm'],
  ['Deuteronomy', 'Deut', 'Dt'],
  ['Joshua', 'Josh', 'Jos'],
  ['Judges', 'Judg', 'Jgs'],
  ['Ruth', 'Ruth', 'Ru'],
  ['1 Samuel', '1 Sam', '1Sam', '1 Sm'],
  ['2 Samuel', '2 Sam', '2 Sm'],
  ['1 Kings', '1 Kgs'],
  ['2 Kings', '2 Kgs'],
  ['1 Chronicles', '1 Chr'],
  ['2 Chronicles', '2 Chr'],
  ['Ezra', 'Ezra', 'Ezr'],
  ['Nehemiah', 'Neh'],
  ['Esther', 'Esth', 'Est'],
  ['Job', 'Job', 'Jb'],
  ['Psalms', 'Ps', 'Psalm'],
  ['Proverbs', 'Prov', 'Prv'],
  ['Ecclesiastes', 'Eccl'],
  ['Song of Solomon', 'Song of Songs', 'Song', 'Sg'],
  ['Isaiah', 'Isa', 'Is'],
  ['Jeremiah', 'Jer'],
  ['Lamentations', 'Lam'],
  ['Ezekiel', 'Ezek', 'Ez'],
  ['Daniel', 'Dan', 'Dn'],
  ['Hosea', 'Hos'],
  ['Joel', 'Joel', 'Jl'],
  ['Amos', 'Amos', 'Am'],
  ['Obadiah', 'Obad', 'Ob'],
  ['Jonah', 'Jonah', 'Jon'],
  ['Micah', 'Mic', 'Mi'],
  ['Nahum', 'Nah', 'Na'],
  ['Habakkuk', 'Hab', 'Hb'],
  ['Zephaniah', 'Zeph', 'Zep'],
  ['Haggai', 'Hag', 'Hg'],
  ['Zechariah', 'Zech', 'Zec'],
  ['Malachi', 'Mal'],
  ['Matthew', 'Matt', 'Mt'],
  ['Mark', 'Mark', 'Mk'],
  ['Luke', 'Luke', 'Lk'],
  ['John', 'John', 'Jn'],
  ['Acts', 'Acts'],
  ['Romans', 'Rom'],
  ['1 Corinthians', '1 Cor', 'First Corinthians'],
  ['2 Corinthians', '2 Cor', 'II Corinthians'],
  ['Galatians', 'Gal'],
  ['Ephesians', 'Eph'],
  ['Philippians', 'Phil'],
  ['Colossians', 'Col'],
  ['1 Thessalonians', '1 Thess', '1 Thes'],
  ['2 Thessalonians', '2 Thess', '2 Thes'],
  ['1 Timothy', '1 Tim', '1 Tm'],
  ['2 Timothy', '2 Tim', '2 Tm'],
  ['Titus', 'Titus', 'Ti'],
  ['Philemon', 'Phlm', 'Philem'],
  ['Hebrews', 'Heb'],
  ['James', 'Jas'],
  ['1 Peter', '1 Pet', '1st Peter', '1 Pt'],
  ['2 Peter', '2 Pet', '2 Pt'],
  ['1 John', '1 John', '1Jn'],
  ['2 John', '2 John', '2 Jn'],
  ['3 John', '3 John', 'Third John', '3 Jn'],
  ['Jude', 'Jude'],
  ['Revelation', 'Rev', 'Rv'],
];

// Everyday sentences with words that are also book names or abbreviations
// next to numbers; none holds a reference.
export const Everyday = [
  'I am 7 years old.', 'Please mark 8 boxes.', 'Mark my words.', 'Job was perfect.',
  'Is 2 enough?', 'Random acts 2 of kindness.', 'She has a job 3 days a week.',
  'Call me at 5 am 6 days from now.', 'So 5 people came to dinner.', 'Do 3 push-ups first.',
  'My ex 2 years ago said so.', 'We meet at 10:30 every day.', 'The score was 3:1 at half time.',
  'Song 2 on the album is the best.', 'Act 3, scene 2, is the longest.', 'Can 2 people fit in there?',
  'He is 6 feet tall.', 'The numbers 1 to 10 are on the board.', 'Room 101 is on the left.',
  'Jam 2 jars of plums.', 'Mat 4 is by the door.', 'Lam 3 went missing.', 'The son 2 doors down.',
  'Pro 3 plan costs more.', 'Re 2: your message.', 'He 3 times asked.', 'Ho 2 ho.',
  'Tit 3 birds sang.', 'Mr 5 was the winner.', 'Na 2 is a chemistry quiz answer.',
  'Ge 3 is not a word.', 'La 4 is a street.', 'Am 7 late, sorry.', 'Ex 5 in the list.',
  'We had 2 kings and 3 queens in the deck.', 'A 1st place and a 2nd place.', 'Mic 2 is muted.',
  'Nah 3 is too many.', 'Joe 2 and Joe 3 are twins.', 'Est 1999.',
];

const Fillers = [
  'As the text says in', 'We read', 'Compare', 'The sermon was on', 'See also', 'Memorise',
  'Our group studied', 'The verse in', 'Look at', 'Tomorrow we turn to',
];

// A seeded generator, so every run writes the same text.
function random(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state % n;
  };
}

// verses: [{book, chapter, verse}] by index, from the package.
export function generate(verses, count, seed = 16) {
  const pick = random(seed);
  const index = new Map();
  const chapters = new Map();
  verses.forEach((v, i) => {
    index.set(`${v.book}.${v.chapter}.${v.verse}`, i);
    const key = `${v.book}.${v.chapter}`;
    chapters.set(key, Math.max(chapters.get(key) ?? 0, v.verse));
  });
  const chapterCount = (book) => {
    let c = 0;
    while (chapters.has(`${book}.${c + 1}`)) ++c;
    return c;
  };
  const span = (book, c1, v1, c2, v2) => {
    const list = [];
    for (let i = index.get(`${book}.${c1}.${v1}`); i <= index.get(`${book}.${c2}.${v2}`); ++i) list.push(i);
    return list;
  };
  const dashes = ['-', '\u2013', '\u2014'];
  // One reference drawn at random: as written, and the verses it names.
  const reference = () => {
    const book = 1 + pick(66);
    const names = Books[book - 1];
    const name = names[pick(names.length)];
    const chapters_ = chapterCount(book);
    const c = 1 + pick(chapters_);
    const last = chapters.get(`${book}.${c}`);
    const v = 1 + pick(last);
    const w = Math.min(last, v + 1 + pick(4));
    const shape = pick(chapters_ === 1 ? 2 : 6);
    if (chapters_ === 1) {
      return shape === 0
        ? { written: `${name} ${v}`, verseSet: span(book, 1, v, 1, v) }
        : { written: `${name} ${v}${dashes[pick(3)]}${w}`, verseSet: span(book, 1, v, 1, w) };
    }
    if (shape === 0) return { written: `${name} ${c}:${v}`, verseSet: span(book, c, v, c, v) };
    if (shape === 1) return { written: `${name} ${c}:${v}${dashes[pick(3)]}${w}`, verseSet: span(book, c, v, c, w) };
    if (shape === 2) return { written: `${name} ${c}`, verseSet: span(book, c, 1, c, last) };
    if (shape === 3) return { written: `${name}. ${c}:${v}`, verseSet: span(book, c, v, c, v) };
    if (shape === 4) {
      return {
        written: `${name} ${c}:${v}, ${w}`,
        verseSet: [...span(book, c, v, c, v), ...(w === v ? [] : span(book, c, w, c, w))],
      };
    }
    const c2 = Math.min(chapters_, c + 1);
    return { written: `${name} ${c}:${v}; ${c2}:1`, verseSet: [...span(book, c, v, c, v), ...span(book, c2, 1, c2, 1)] };
  };
  let text = '';
  const expected = [];
  const add = ({ written, verseSet }) => {
    expected.push({ start: text.length, end: text.length + written.length, written, verses: new Set(verseSet) });
    text += written;
  };
  while (expected.length < count) {
    if (pick(4) === 0) text += Everyday[pick(Everyday.length)] + ' ';
    text += Fillers[pick(Fillers.length)] + ' ';
    add(reference());
    // A list: a second reference in the same sentence.
    if (pick(5) === 0 && expected.length < count) {
      text += ['; ', ', also ', ' and '][pick(3)];
      add(reference());
    }
    text += '. ';
  }
  return { text, expected };
}
