#!/usr/bin/env python3
"""Runs two builds of lumo_app on the same random command lines and reports
every difference in standard output, standard error or exit status: a change
that must leave the program's output alone is checked against the build
before it.

Usage: bench/compare_outputs.py OLD_LUMO_APP NEW_LUMO_APP TABLES_JSON [COUNT [SEED]]
  TABLES_JSON  the build's export of the book table (generated/lumo_tables.json)
  COUNT        command lines to try, default 1500
  SEED         of the random choices, default 1; the same seed gives the same lines

The lines mix lookups (every name of every book the table knows, in random
case and spacing, with chapters, verses, ranges and stray pieces), searches
(words and phrases from the verses, punctuation, other scripts), comments,
the help, and options that are misspelt or lack their value.
"""
import json
import random
import subprocess
import sys


def book_names(books):
    names = []
    for book in books:
        names += [book["name"], book["code"], book["osis"], book["usfm"], book["abbreviation"],
                  book["sbl"], book["catholic"], *book["aliases"], *book["forms"]]
    return names + ["Undefined", "ABCDEFG", "deadbeef", "TBD", "Jhon", "Psalm119", "x"]


def recased(rng, text):
    return rng.choice([text, text.lower(), text.upper(),
                       "".join(c.upper() if rng.random() < 0.5 else c.lower() for c in text)])


def number(rng):
    return str(rng.choice([0, 1, 2, 3, 9, 10, 16, 21, 22, 50, 99, 100, 119, 150, 151, 176, 255,
                           256, 999, 1000, rng.randint(1, 200)]))


def reference(rng, names):
    name = recased(rng, rng.choice(names))
    if rng.random() < 0.2:
        name = name.replace(" ", "")
    spaces = rng.choice([" ", "", "  ", "\t"])
    shape = rng.randrange(8)
    if shape == 0:
        return name
    if shape == 1:
        return name + spaces + number(rng)
    if shape == 2:
        return name + spaces + number(rng) + ":" + number(rng)
    if shape == 3:
        return name + spaces + number(rng) + ":" + number(rng) + "-" + number(rng)
    if shape == 4:
        return name + spaces + number(rng) + "-" + number(rng)
    if shape == 5:
        return name + spaces + number(rng) + ":" + number(rng) + "-" + number(rng) + ":" + number(rng)
    if shape == 6:
        return name + "-" + recased(rng, rng.choice(names))
    return rng.choice(["", " ", ":", "3:16", "-", "1-2", name + ":", name + " :3", "a b c",
                       name + " 3:16 extra", "\u00e9tude 3", name + " 1,2"])


def lookup(rng, names):
    parts = [reference(rng, names) for _ in range(rng.randint(1, 4))]
    return rng.choice(["; ", ";", " ; ", ";;"]).join(parts)


def search(rng, words):
    terms = []
    for _ in range(rng.randint(0, 4)):
        kind = rng.randrange(6)
        if kind == 0:
            terms.append("{" + " ".join(rng.sample(words, rng.randint(1, 3))) + "}")
        elif kind == 1:
            terms.append(rng.choice(["{}", "{", "}", "!", "...", "'", "\u00c6", "\u03bb\u03cc\u03b3\u03bf\u03c2",
                                     "LORD's", "a-b", "\u00e9"]))
        else:
            terms.append(recased(rng, rng.choice(words)))
    return " ".join(terms)


def command_line(rng, names, words):
    args = []
    for _ in range(rng.randint(1, 3)):
        kind = rng.randrange(12)
        if kind < 5:
            args += [rng.choice(["-l", "--lookup"]), lookup(rng, names)]
        elif kind < 9:
            args += [rng.choice(["-s", "--search"]), search(rng, words)]
        elif kind == 9:
            args += [rng.choice(["-c", "--comment"]), search(rng, words)]
        elif kind == 10:
            args.append(rng.choice(["-h", "--help", "-x", "--look", "-l", "-s", "--", ""]))
        else:
            args.append(lookup(rng, names))
    return args


def run(app, args):
    done = subprocess.run([app, *args], capture_output=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def main():
    if len(sys.argv) not in (4, 5, 6):
        sys.exit(__doc__)
    old, new, tables = sys.argv[1:4]
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 1500
    rng = random.Random(int(sys.argv[5]) if len(sys.argv) > 5 else 1)
    with open(tables, encoding="utf-8") as f:
        names = book_names(json.load(f)["books"])
    words = run(old, ["-l", "gen 1; ps 23; jn 3; rev 22"])[1].decode().split()
    differences = 0
    for _ in range(count):
        args = command_line(rng, names, words)
        if run(old, args) != run(new, args):
            differences += 1
            print("differs:", json.dumps(args, ensure_ascii=False))
    print(f"{count} command lines, {differences} differences")
    sys.exit(1 if differences else 0)


if __name__ == "__main__":
    main()
