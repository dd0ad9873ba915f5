#!/usr/bin/env python3
"""Regenerate the KJV's marks and Strong's numbers over our verse records.

Usage: tools/regen_study.py [--module DIR] [--out DIR] [--records FILE]
                            [--reviewed FILE]

Needs `apt-get install sword-text-kjv`. Reads the module's zText files with
tools/study/module_files.py, aligns every entry's words onto our record of
the same verse (src/corpus/data/verses.txt, which does not change) and
writes, into OUT (default src/corpus/data):
  marks.txt    the words of Jesus, supplied words, the divine name, notes,
               titles, subscriptions, paragraphs and poetry lines
  strongs.txt  the Strong's numbers of our words
It prints what it could not place, with the reason, and the alignment's
figures. A verse whose words differ from ours other than in spelling of
apostrophes, æ, capitals and the splitting of words must have its decision
in the reviewed file (tools/study/reviewed.txt); an entry there that no
longer matches fails the run.
"""
import argparse
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from study import book_table, data_files, module_files, osis_entry, place, records, reviewed  # noqa: E402

ROOT = book_table.ROOT
MODULE = "/usr/share/sword/modules/texts/ztext/engKJV2006eb"
PACKAGE = "sword-text-kjv"
# The module keeps 3 John 1:14 whole where our records split it before
# "Peace be to thee."; what follows the split belongs to our 1:15.
MODULE_CHAPTERS = {("3Jn", 1): 14}
SPLIT = ("3Jn", 1, 14)


def module_verses(directory, books):
    """(book code, chapter, verse, Entry) for every verse, with what the book's
    and chapter's heading entries say about verse 1 folded into it."""
    pending = []
    for kind, book, chapter, verse, markup in module_files.walk_ztext(directory, books, MODULE_CHAPTERS):
        entry = osis_entry.parse_entry(markup)
        if kind != "verse":
            pending.append(entry)
            continue
        for heading in pending:
            entry.paragraph = entry.paragraph or heading.paragraph
            if heading.title is not None:
                entry.title = heading.title
            if heading.line_starts:
                entry.line_starts.insert(0, 0)
            entry.problems.extend(heading.problems)
        pending = []
        yield book.code, chapter, verse, entry


def split_placed(placed, cut):
    """The placed marks of one text cut in two at `cut` (the second starts at
    cut + 1, after the space): offsets of the second rebased."""
    first, second = place.Placed(paragraph=placed.paragraph, title=placed.title), place.Placed(
        subscription=placed.subscription)
    for kind, start, end in placed.spans:
        if start < cut:
            first.spans.append((kind, start, min(end, cut)))
        if end > cut + 1:
            second.spans.append((kind, max(start, cut + 1) - cut - 1, end - cut - 1))
    for start, end, numbers in placed.words:
        (first.words if start < cut else second.words).append(
            (start, end, numbers) if start < cut else (start - cut - 1, end - cut - 1, numbers))
    for at, text in placed.notes:
        (first.notes if at <= cut else second.notes).append((at, text) if at <= cut else (at - cut - 1, text))
    for at in placed.lines:
        (first.lines if at < cut else second.lines).append(at if at < cut else at - cut - 1)
    first.unplaced = placed.unplaced
    return first, second


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--module", default=MODULE)
    parser.add_argument("--out", default=os.path.join(ROOT, "src", "corpus", "data"))
    parser.add_argument("--records", default=records.VERSES_TXT)
    parser.add_argument("--reviewed", default=os.path.join(ROOT, "tools", "study", "reviewed.txt"))
    args = parser.parse_args()

    books = book_table.load_books()
    ours = records.load_records(args.records)
    by_place = {(r.code, r.chapter, r.verse): r for r in ours}
    reviewed_list = reviewed.load_reviewed(args.reviewed)
    stats = collections.Counter()
    placed_by_record = {}
    found_differences = {}
    unplaced = []

    for code, chapter, verse, entry in module_verses(args.module, books):
        record = by_place[(code, chapter, verse)]
        text = record.text
        if (code, chapter, verse) == SPLIT:
            second = by_place[(code, chapter, verse + 1)]
            text = record.text + " " + second.text
        for problem in entry.problems:
            unplaced.append((record.key, "markup", problem))
        placed, alignment = place.place(entry, text)
        stats["verses"] += 1
        for kind, _, _ in entry.spans:
            stats[f"module {kind}"] += 1
        stats["module notes"] += len(entry.notes)
        stats["module tagged words"] += len(entry.words)
        stats["module lines"] += len(entry.line_starts)
        stats["mended divine names"] += entry.mended
        stats["numbers in titles"] += entry.title_numbers
        stats["verses with ’"] += alignment.apostrophes > 0
        stats["verses with æ"] += alignment.ligatures > 0
        stats["verses differing in capitals"] += alignment.case_differs
        if alignment.differences:
            stats["verses split or joined otherwise"] += any(d.joined for d in alignment.differences)
            stats["verses with other words"] += any(not d.joined for d in alignment.differences)
            found_differences[record.key] = alignment.differences
        for what, why in placed.unplaced:
            unplaced.append((record.key, what, why))
        if (code, chapter, verse) == SPLIT:
            one, two = split_placed(placed, len(record.text))
            placed_by_record[record.key] = one
            placed_by_record[second.key] = two
        else:
            placed_by_record[record.key] = placed

    problems = reviewed.check_reviewed(reviewed_list, found_differences)
    for key, what, why in unplaced:
        print(f"{key}: not placed: {what}: {why}")
    for problem in problems:
        print(f"reviewed: {problem}", file=sys.stderr)

    version = module_files.package_version(PACKAGE)
    data_files.write_marks(os.path.join(args.out, "marks.txt"), ours, placed_by_record, version)
    data_files.write_strongs(os.path.join(args.out, "strongs.txt"), ours, placed_by_record, version)

    placed_counts = collections.Counter()
    for placed in placed_by_record.values():
        for kind, _, _ in placed.spans:
            placed_counts[kind] += 1
        placed_counts["notes"] += len(placed.notes)
        placed_counts["lines"] += len(placed.lines)
        placed_counts["paragraphs"] += placed.paragraph
        placed_counts["titles"] += placed.title is not None
        placed_counts["subscriptions"] += placed.subscription is not None
        placed_counts["tagged spans"] += len(placed.words)
        placed_counts["numbers"] += sum(len(n) for _, _, n in placed.words)
    print(f"module {PACKAGE} {version}:")
    for key in sorted(k for k in stats if stats[k]):
        print(f"  {key}: {stats[key]}")
    print("placed:")
    for key in sorted(placed_counts):
        print(f"  {key}: {placed_counts[key]}")
    print(f"listed as not placed: {len(unplaced)}")
    if problems:
        sys.exit(1)


if __name__ == "__main__":
    main()
