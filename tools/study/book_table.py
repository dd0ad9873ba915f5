"""The books' codes and verse counts, read from the library's one book table
through its export, generated/lumo_tables.json in a build tree (`cmake --build
build --target lumo_docs` writes it).
"""
import json
import os
from dataclasses import dataclass

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLES_JSON = os.path.join(ROOT, "build", "generated", "lumo_tables.json")


@dataclass(frozen=True)
class Book:
    code: str  # what a record starts with: "Gen", "Jhn"
    osis: str  # "Gen", "John"
    name: str
    verse_counts: tuple  # verses of chapter 1, 2, ...


def load_books(path=TABLES_JSON):
    try:
        with open(path, encoding="utf-8") as f:
            rows = json.load(f)["books"]
    except FileNotFoundError:
        raise SystemExit(f"{path} is missing: build it with `cmake --build build --target lumo_docs`")
    books = [Book(r["code"], r["osis"], r["name"], tuple(r["verse_counts"])) for r in rows]
    if len(books) != 66 or sum(sum(b.verse_counts) for b in books) != 31103:
        raise SystemExit(f"{path}: expected 66 books and 31103 verses")
    return books
