#!/usr/bin/env python3
"""Regenerate the Strong's lexicon the library carries.

Usage: tools/regen_lexicon.py [--hebrew DIR] [--greek DIR] [--out FILE]

Needs `apt-get install sword-dict-strongs-hebrew sword-dict-strongs-greek`.
Reads the two zLD dictionaries with tools/study/module_files.py and writes
src/corpus/data/lexicon.txt: for every entry its number (H1696, G25: no
leading zeros), lemma, transliteration, pronunciation, derivation and
definition, and the renderings of the number in the KJV with their counts,
counted from the tags of src/corpus/data/strongs.txt over our records (so run
tools/regen_study.py first). Fails when a number the text uses has no entry.
"""
import argparse
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from study import book_table, data_files, lexicon_entry, module_files, records  # noqa: E402

DICTIONARIES = "/usr/share/sword/modules/lexdict/zld"
PACKAGES = (("H", "sword-dict-strongs-hebrew", "strongshebrew"),
            ("G", "sword-dict-strongs-greek", "strongsgreek"))
FIELDS = ("number", "lemma", "transliteration", "pronunciation", "derivation", "definition")


def read_dictionary(directory, letter):
    """{number: LexiconEntry}; a key repeated with the same entry is kept once."""
    entries = {}
    for key, markup in module_files.read_zld_entries(directory):
        if not key.isdigit() or int(key) == 0:
            raise SystemExit(f"{directory}: key {key!r} is no entry number")
        number = f"{letter}{int(key)}"
        named = re.search(r'<entryFree n="0*([0-9]+)"', markup)
        if not named or int(named.group(1)) != int(key):
            raise SystemExit(f"{directory}: key {key} holds another entry")
        if number in entries:
            if entries[number] != lexicon_entry.parse_entry(number, markup):
                raise SystemExit(f"{directory}: key {key} twice, with different entries")
            continue
        entries[number] = lexicon_entry.parse_entry(number, markup)
    return entries


def read_lexicon(dictionaries):
    """Every entry of both dictionaries, by number, and the packages' versions."""
    entries = {}
    versions = []
    for letter, package, folder in PACKAGES:
        entries.update(read_dictionary(os.path.join(dictionaries, folder), letter))
        versions.append(f"{package} {module_files.package_version(package)}")
    return entries, versions


def rendering_of(text):
    """The English of a tagged span as a rendering: its words, punctuation
    between them dropped."""
    return " ".join(re.findall(r"[A-Za-z]+(?:['-][A-Za-z]+)*", text))


def count_renderings(strongs, by_key):
    """{number: [(rendering, count)]}, most frequent first. Renderings that
    differ only in capitals are one, written as most often."""
    counts = collections.defaultdict(collections.Counter)
    for key, spans in strongs.items():
        text = by_key[key]
        for start, end, numbers in spans:
            rendering = rendering_of(text[start:end])
            for number in numbers:
                counts[number][rendering] += 1
    result = {}
    for number, forms in counts.items():
        groups = collections.defaultdict(collections.Counter)
        for form, count in forms.items():
            groups[form.lower()][form] += count
        # Of equally frequent spellings, the lower-case one ("spake", not "Spake").
        merged = [(max(group, key=lambda form: (group[form], form.islower())), sum(group.values()))
                  for group in groups.values()]
        result[number] = sorted(merged, key=lambda r: (-r[1], r[0].lower(), r[0]))
    return result


def check_field(value):
    if "\t" in value or "\n" in value:
        raise SystemExit(f"a tab or line feed in {value!r}")
    return value


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--dictionaries", default=DICTIONARIES)
    parser.add_argument("--strongs", default=os.path.join(book_table.ROOT, "src", "corpus", "data", "strongs.txt"))
    parser.add_argument("--out", default=os.path.join(book_table.ROOT, "src", "corpus", "data", "lexicon.txt"))
    args = parser.parse_args()

    entries, versions = read_lexicon(args.dictionaries)
    strongs = data_files.read_strongs(args.strongs)
    by_key = {r.key: r.text for r in records.load_records()}
    renderings = count_renderings(strongs, by_key)
    missing = sorted(set(renderings) - set(entries))
    if missing:
        raise SystemExit(f"numbers the text uses without an entry: {' '.join(missing)}")

    def order(number):
        return (number[0] != "H", int(number[1:]))

    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        out.write("# The Strong's lexicon, made by tools/regen_lexicon.py from Debian's\n")
        out.write(f"# {' and '.join(versions)}; do not edit by hand.\n")
        out.write("# Tab-separated: " + ", ".join(FIELDS) + ", and the renderings counted\n")
        out.write("# from src/corpus/data/strongs.txt as RENDERING=COUNT joined by \"; \".\n")
        for number in sorted(entries, key=order):
            entry = entries[number]
            fields = [check_field(getattr(entry, f)) for f in FIELDS]
            fields.append("; ".join(f"{text}={count}" for text, count in renderings.get(number, [])))
            out.write("\t".join(fields) + "\n")
    used = len(renderings)
    print(f"entries: {sum(1 for n in entries if n[0] == 'H')} Hebrew, "
          f"{sum(1 for n in entries if n[0] == 'G')} Greek; numbers the text uses: {used}, "
          f"all with an entry")


if __name__ == "__main__":
    main()
