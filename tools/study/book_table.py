"""The books' codes and verse counts, read from the library's one book table.

Until the table's machine-readable export is on main, this reads the rows of
src/corpus/books.h itself: one place to change when the export lands.
"""
import os
import re
from dataclasses import dataclass

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
BOOKS_H = os.path.join(ROOT, "src", "corpus", "books.h")

_ROW = re.compile(r'\{"(\w+)", "(\w+)", "([^"]+)",\s*((?:"[\d ]+"\s*)+)\}')


@dataclass(frozen=True)
class Book:
    code: str  # what a record starts with: "Gen", "Jhn"
    osis: str  # "Gen", "John"
    name: str
    verse_counts: tuple  # verses of chapter 1, 2, ...


def load_books(path=BOOKS_H):
    with open(path, encoding="utf-8") as f:
        source = f.read()
    books = []
    for code, osis, name, counts in _ROW.findall(source):
        numbers = "".join(re.findall(r'"([^"]*)"', counts)).split()
        books.append(Book(code, osis, name, tuple(int(n) for n in numbers)))
    if len(books) != 66 or sum(sum(b.verse_counts) for b in books) != 31103:
        raise SystemExit(f"{path}: expected 66 books and 31103 verses")
    return books
