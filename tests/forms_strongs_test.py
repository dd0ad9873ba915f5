#!/usr/bin/env python3
"""The hand-made pairs of word forms (tools/forms/irregular.txt) against the
Strong's numbers of src/corpus/data/strongs.txt: a form and its word should
stand, somewhere in the KJV, for the same Hebrew or Greek word (spake and
speak both for H1696). A pair whose words both carry numbers but never a
common one is an error in the list, unless it is reviewed below.

Usage: forms_strongs_test.py VERSES_TXT STRONGS_TXT IRREGULAR_TXT
"""
import collections
import re
import sys

# Pairs that share no number and are forms all the same: the KJV renders
# the tense by another word of the original, or has the form once.
REVIEWED = {
    ("lade", "laden"): "laden renders nasa (H5375) and kabed, lade taan (H2943) and amas",
    ("strive", "striven"): "striven is once (Jeremiah 50:24), for garah (H1624), to stir up",
    ("shear", "shorn"): "shorn renders keiro (G2751) and qatsab, shear only gazaz (H1494)",
    ("spring", "sprang"): "sprang renders anatello (G393); spring is mostly the noun (H4726)",
    ("sink", "sank"): "sank renders yarad (H3381) and tsalal, sink other verbs",
}


def numbers_by_word(verses_path, strongs_path):
    texts = {}
    with open(verses_path, encoding="utf-8") as verses:
        for line in verses:
            texts[line[:11]] = line[12:].rstrip("\n")
    numbers = collections.defaultdict(set)
    with open(strongs_path, encoding="utf-8") as strongs:
        for line in strongs:
            if line.startswith("#"):
                continue
            record, *spans = line.rstrip("\n").split("\t")
            for span in spans:
                start, end, *tagged = span.split(" ")
                words = re.findall(r"[A-Za-z]+", texts[record][int(start):int(end)])
                # Only a span of one word says what that word stands for.
                if len(words) == 1:
                    numbers[words[0].lower()].update(tagged)
    return numbers


def main():
    verses_path, strongs_path, irregular_path = sys.argv[1:4]
    numbers = numbers_by_word(verses_path, strongs_path)
    checked = failures = 0
    with open(irregular_path, encoding="utf-8") as irregular:
        for line in irregular:
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            word, forms = text.split(":", 1)
            word = word.strip()
            for form in forms.split():
                if not numbers[word] or not numbers[form]:
                    continue
                checked += 1
                shared = numbers[word] & numbers[form]
                if bool(shared) == ((word, form) in REVIEWED):
                    failures += 1
                    print(f"FAIL {word} {form}: " +
                          ("reviewed as sharing none, but they share " + " ".join(sorted(shared))
                           if shared else "no Strong's number in common"), file=sys.stderr)
    print(f"{checked} pairs with numbers on both sides, {failures} failures")
    return 1 if failures or checked < 150 else 0


if __name__ == "__main__":
    sys.exit(main())
