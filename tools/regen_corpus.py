#!/usr/bin/env python3
"""Regenerate src/corpus/data/verses.txt from Debian's bible-kjv package.

Usage: tools/regen_corpus.py [output [tables]]
  output  default: src/corpus/data/verses.txt
  tables  the build's export of the book table, default
          build/generated/lumo_tables.json (`cmake --build build --target
          lumo_docs` writes it)

Needs `apt-get install bible-kjv`. The package prints one verse per line as
"Ge1:1 In the beginning ...", in canonical order. Its versification matches the
program's in every chapter but 3 John 1, where verse 14 is split before
"Peace be to thee." as modern editions do. Verse texts are kept byte for byte.
"""
import json
import re
import subprocess
import sys

LINE = re.compile(r"^(\S+?)(\d+):(\d+) (.*)$")
SPLIT_AT = " Peace be to thee."


def record_codes(tables_path):
    """The code that opens each book's lines, in canonical order."""
    with open(tables_path, encoding="utf-8") as f:
        return [book["code"] for book in json.load(f)["books"]]


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else "src/corpus/data/verses.txt"
    tables_path = sys.argv[2] if len(sys.argv) > 2 else "build/generated/lumo_tables.json"
    codes = record_codes(tables_path)
    raw = subprocess.run(
        ["bible", "-f", "gen1:1-rev22:21"], check=True, capture_output=True
    ).stdout.decode("utf-8")
    records = []
    book = -1
    last_name = None
    for line in raw.split("\n"):
        if not line:
            continue
        match = LINE.match(line)
        if not match:
            sys.exit(f"unexpected line: {line!r}")
        name, chapter, verse, text = match.groups()
        if name != last_name:
            book += 1
            last_name = name
        code = codes[book]
        if code == "3Jn" and chapter == "1" and verse == "14":
            cut = text.index(SPLIT_AT)
            records.append(f"{code} 001:014|{text[:cut]}")
            records.append(f"{code} 001:015|{text[cut + 1:]}")
            continue
        records.append(f"{code} {int(chapter):03d}:{int(verse):03d}|{text}")
    if book != len(codes) - 1 or len(records) != 31103:
        sys.exit(f"expected 66 books and 31103 verses, got {book + 1} and {len(records)}")
    with open(out_path, "w", encoding="utf-8", newline="\n") as out:
        out.write("".join(r + "\n" for r in records))


if __name__ == "__main__":
    main()
