"""The committed data files the regeneration tools write and read back.

marks.txt, one mark a line, tab-separated, verses in canonical order:
  KEY  jesus|added|divine-name  START  END    byte offsets into the verse's
                                              text, END one past the last
  KEY  paragraph                              a paragraph begins at the verse
  KEY  title  TEXT                            before the verse
  KEY  line  START                            a poetry line begins there
  KEY  note  AT  TEXT                         after the byte AT - 1
  KEY  subscription  TEXT                     after the verse
strongs.txt, one verse a line: KEY, then for each tagged span of its words
"START END NUMBER [NUMBER ...]", tab-separated.
KEY is the record's own "Gen 001:001". Lines starting with # are comments.
"""

SPAN_KINDS = ("jesus", "added", "divine-name")


def _header(out, what, version):
    out.write(f"# {what} over src/corpus/data/verses.txt, made by tools/regen_study.py\n")
    out.write(f"# from Debian's sword-text-kjv {version}; do not edit by hand.\n")


def _check_text(text):
    if "\t" in text or "\n" in text:
        raise ValueError(f"a tab or line feed in {text!r}")
    return text


def write_marks(path, records, placed_by_key, version):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        _header(out, "The KJV's marks", version)
        for record in records:
            placed = placed_by_key.get(record.key)
            if placed is None:
                continue
            key = record.key
            if placed.paragraph:
                out.write(f"{key}\tparagraph\n")
            if placed.title is not None:
                out.write(f"{key}\ttitle\t{_check_text(placed.title)}\n")
            for kind, start, end in sorted(placed.spans, key=lambda s: (s[1], -s[2], SPAN_KINDS.index(s[0]))):
                out.write(f"{key}\t{kind}\t{start}\t{end}\n")
            for at in placed.lines:
                out.write(f"{key}\tline\t{at}\n")
            for at, text in placed.notes:
                out.write(f"{key}\tnote\t{at}\t{_check_text(text)}\n")
            if placed.subscription is not None:
                out.write(f"{key}\tsubscription\t{_check_text(placed.subscription)}\n")


def write_strongs(path, records, placed_by_key, version):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        _header(out, "The Strong's numbers of the KJV's words", version)
        for record in records:
            placed = placed_by_key.get(record.key)
            if placed is None or not placed.words:
                continue
            spans = "\t".join(f"{s} {e} {' '.join(n)}" for s, e, n in placed.words)
            out.write(f"{record.key}\t{spans}\n")


def read_strongs(path):
    """{key: [(start, end, [numbers])]}"""
    verses = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            key, *spans = line.rstrip("\n").split("\t")
            verses[key] = [(int(s.split()[0]), int(s.split()[1]), s.split()[2:]) for s in spans]
    return verses
