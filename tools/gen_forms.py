#!/usr/bin/env python3
"""Regenerate src/search/data/forms.txt, the table of word forms that the
search's `forms` mode uses, from the corpus's own vocabulary.

Usage: tools/gen_forms.py [output]   (default: src/search/data/forms.txt)

A word of the corpus is a form of a shorter word of the corpus when a suffix
rule joins them: the KJV's verb endings -eth (loveth), -est (lovest), -edst
(lovedst), -ed (loved) and -ing (loving), and the plural -s and -es (angels,
churches). A rule may drop a final e (love + ing), double a final consonant
(run + ing), or turn y into i (carry + ed). Where several shorter words fit,
the one with the e is taken (bathed is bathe, not bath), then the plain stem
(pulled is pull, not Pul). tools/forms/irregular.txt adds, by hand, the forms
no rule can make (went, spake, saw, men); tools/forms/not_forms.txt takes
back, by hand, what the rules join wrongly (seed is no form of see). Both
lists give their reasons.

Forms are gathered under the word they come from, through every step (the
plural offerings comes under offer, through offering). An -est form of an
irregular form belongs to the same word (sawest, through saw, to see); any
other ending makes the irregular form a word of its own (founded is a form of
found, the verb "to establish", not of find).

The output has one line per word that has forms: the word, then its forms,
all lower case and in the corpus.
"""
import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VERSES = os.path.join(ROOT, "src/corpus/data/verses.txt")
IRREGULAR = os.path.join(ROOT, "tools/forms/irregular.txt")
NOT_FORMS = os.path.join(ROOT, "tools/forms/not_forms.txt")
DEFAULT_OUTPUT = os.path.join(ROOT, "src/search/data/forms.txt")

WORD = re.compile(r"[A-Za-z]+")
# The verb endings, longest first so that -edst is tried before -est and -ed.
VERB_ENDINGS = ("edst", "eth", "est", "ing", "ed")
VOWELS = set("aeiouy")


def vocabulary():
    words = set()
    with open(VERSES, encoding="utf-8") as verses:
        for line in verses:
            words.update(w.lower() for w in WORD.findall(line[12:]))
    return words


def read_list(path, parse):
    """Lines of a hand-written list without comments and blank lines."""
    entries = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            text = line.split("#", 1)[0].strip()
            if text:
                entries.append(parse(text, f"{os.path.relpath(path, ROOT)}:{number}"))
    return entries


def parse_irregular(text, where):
    word, colon, forms = text.partition(":")
    if not colon or not forms.split():
        sys.exit(f"{where}: expected 'word: form form ...'")
    return word.strip(), forms.split()


def parse_not_form(text, where):
    pair = text.split()
    if len(pair) != 2:
        sys.exit(f"{where}: expected 'form word'")
    return tuple(pair)


def stems(stem):
    """The shorter words a verb ending may have been added to, best first."""
    found = [stem + "e", stem]
    if len(stem) >= 2 and stem[-1] == stem[-2] and stem[-1] not in VOWELS:
        found.append(stem[:-1])
    if stem.endswith("i"):
        found.append(stem[:-1] + "y")
    if stem.endswith("y"):
        found.append(stem[:-1] + "ie")  # dying, lying
    return found


def candidates(word):
    """The shorter words the suffix rules offer for `word`, best first, each
    with its ending."""
    found = []
    for ending in VERB_ENDINGS:
        if word.endswith(ending) and len(word) > len(ending):
            stem = word[: -len(ending)]
            if ending == "ing" and stem.endswith("y"):
                found.append((stem[:-1] + "ie", ending))
            found.extend((base, ending) for base in stems(stem))
            break
    # A plural or third person: angels, churches, cities. A word ending in ss
    # (princess, hiss) is no plural.
    if word.endswith("s") and not word.endswith("ss"):
        found.append((word[:-1], "s"))
        if word.endswith("es"):
            found.append((word[:-2], "es"))
        if word.endswith("ies"):
            found.append((word[:-3] + "y", "es"))
    return found


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUTPUT
    words = vocabulary()

    irregular = collections.defaultdict(set)  # form -> the words it is a form of
    lemmas = set()
    for lemma, forms in read_list(IRREGULAR, parse_irregular):
        for word in [lemma] + forms:
            if word not in words:
                sys.exit(f"irregular.txt: '{word}' does not occur in the corpus")
        lemmas.add(lemma)
        for form in forms:
            irregular[form].add(lemma)

    rejected = set(read_list(NOT_FORMS, parse_not_form))
    used_rejections = set()

    # The one shorter word each word comes from by a rule, and the ending.
    parent = {}
    for word in sorted(words):
        if word in lemmas:
            continue
        for base, ending in candidates(word):
            if base == word or len(base) < 2 or base not in words:
                continue
            if (word, base) in rejected:
                used_rejections.add((word, base))
                continue
            parent[word] = (base, ending)
            break
    unused = rejected - used_rejections
    if unused:
        sys.exit("not_forms.txt: no rule joins " + ", ".join(f"{a} {b}" for a, b in sorted(unused)))

    def roots(word, by_rules_only=False):
        """The words `word` is finally a form of, or {word} for a word of its own."""
        if word in irregular and not by_rules_only:
            return set(irregular[word])
        if word not in parent:
            return {word}
        base, ending = parent[word]
        # An irregular past takes the -est of the second person and stays a
        # form of its verb (sawest); any other ending makes it a word of its
        # own (founded). A word that is both (lay) is a word of its own.
        if base in irregular and (ending not in ("est", "edst") or base in lemmas):
            return {base}
        return roots(base)

    for form, of in sorted(irregular.items()):
        derived = roots(form, by_rules_only=True) & of
        if derived:
            sys.exit(f"irregular.txt: the rules already make '{form}' a form of "
                     f"'{min(derived)}'; take it out of the list")

    groups = collections.defaultdict(set)
    for word in words:
        for root in roots(word):
            if root != word:
                groups[root].add(word)

    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write("# Generated by tools/gen_forms.py from the corpus, tools/forms/irregular.txt\n"
                  "# and tools/forms/not_forms.txt; do not edit. Each line: a word, then the\n"
                  "# words of the corpus that are its forms.\n")
        for root in sorted(groups):
            out.write(" ".join([root] + sorted(groups[root])) + "\n")


if __name__ == "__main__":
    main()
