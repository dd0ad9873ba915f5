"""Our verse records (src/corpus/data/verses.txt), read-only."""
import os
from dataclasses import dataclass

from .book_table import ROOT

VERSES_TXT = os.path.join(ROOT, "src", "corpus", "data", "verses.txt")


@dataclass(frozen=True)
class Record:
    key: str  # "Gen 001:001", as the record opens
    code: str
    chapter: int
    verse: int
    text: str


def load_records(path=VERSES_TXT):
    records = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            key, text = line[:11], line[12:]
            records.append(Record(key, key[:3], int(key[4:7]), int(key[8:11]), text))
    return records
