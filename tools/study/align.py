"""Carries the marks of a module entry onto the words of our record.

Both texts are read as words of letters (æ counts as "ae"; apostrophes,
hyphens and pilcrows are not letters) and the word lists are aligned. Where
the words agree, or differ only in where they are split ("any thing" and
"anything", "Tubal-cain" and "Tubalcain"), every letter of the module finds
its letter of ours. Where they differ in letters (a real word difference),
the module's letters stand for the letters of ours
in the same place, letter for letter where their letters agree. Marks then
cover our whole words.
"""
import difflib
import re
from dataclasses import dataclass, field

from .osis_entry import ADDED, DIVINE_NAME, JESUS

SPAN_KINDS = (JESUS, ADDED, DIVINE_NAME)

# Our words, for marks to cover whole: letters, with apostrophes inside them
# ("LORD's", "Judah's").
_OUR_WORD = re.compile(r"[A-Za-z]+(?:'[A-Za-z]+)*")
_LETTERS = {"æ": "ae", "Æ": "AE"}


def module_letters(text):
    """(letter, index in text) for every letter of the module's text."""
    letters = []
    for index, char in enumerate(text):
        if char in _LETTERS:
            letters.extend((c, index) for c in _LETTERS[char])
        elif "a" <= char.lower() <= "z" and char.isascii():
            letters.append((char, index))
    return letters


def _words_of(letters, follows):
    """Runs of letters whose positions follow each other with nothing between."""
    words = []
    for at, (_, where) in enumerate(letters):
        if at and follows(letters[at - 1], where):
            words[-1].append(at)
        else:
            words.append([at])
    return words


@dataclass
class Difference:
    module: str  # the module's words in the place, "" if none
    ours: str
    joined: bool  # the same letters, split differently


@dataclass
class Alignment:
    # For each index of the module's text that holds a letter: (lo, hi) of
    # the bytes of ours it stands for.
    letter_map: dict = field(default_factory=dict)
    differences: list = field(default_factory=list)
    case_differs: bool = False
    apostrophes: int = 0  # ’ in the module where we have '
    ligatures: int = 0  # æ in the module


def align(module_text, our_text):
    mod = module_letters(module_text)
    ours = [(c, i) for i, c in enumerate(our_text) if c.isascii() and c.isalpha()]
    # A word ends at anything but a letter (æ is one index holding two).
    m_words = _words_of(mod, _follows)
    o_words = _words_of(ours, _follows)

    def word_text(letters, word):
        return "".join(letters[i][0] for i in word).lower()

    a = [word_text(mod, w) for w in m_words]
    b = [word_text(ours, w) for w in o_words]
    result = Alignment()
    result.apostrophes = module_text.count("\u2019")
    result.ligatures = sum(module_text.count(c) for c in _LETTERS)
    matcher = difflib.SequenceMatcher(None, a, b, autojunk=False)
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        m_idx = [k for w in m_words[i1:i2] for k in w]
        o_idx = [k for w in o_words[j1:j2] for k in w]
        if tag == "equal" or "".join(a[i1:i2]) == "".join(b[j1:j2]):
            if tag != "equal":
                result.differences.append(Difference(_span_text(module_text, mod, m_idx),
                                                     _span_text(our_text, ours, o_idx), True))
            for mk, ok in zip(m_idx, o_idx):
                _map(result, mod[mk][1], ours[ok][1], ours[ok][1] + 1)
                if mod[mk][0] != ours[ok][0] and module_text[mod[mk][1]] not in _LETTERS:
                    result.case_differs = True
            continue
        result.differences.append(Difference(_span_text(module_text, mod, m_idx),
                                             _span_text(our_text, ours, o_idx), False))
        _map_letters(result, [mod[k] for k in m_idx], [ours[k] for k in o_idx])
    return result


def _map_letters(result, mod, ours):
    """Within words that differ, the letters that agree map one for one and
    the module's letters that replace others stand for all of those."""
    matcher = difflib.SequenceMatcher(None, "".join(c for c, _ in mod).lower(),
                                      "".join(c for c, _ in ours).lower(), autojunk=False)
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if tag == "equal":
            for (_, m), (_, o) in zip(mod[i1:i2], ours[j1:j2]):
                _map(result, m, o, o + 1)
        elif tag == "replace":
            for _, m in mod[i1:i2]:
                _map(result, m, ours[j1][1], ours[j2 - 1][1] + 1)


def _follows(previous, where):
    return where - previous[1] <= 1


def _map(result, index, lo, hi):
    old = result.letter_map.get(index)
    result.letter_map[index] = (lo, hi) if old is None else (min(old[0], lo), max(old[1], hi))


def _span_text(text, letters, indices):
    if not indices:
        return ""
    return text[letters[indices[0]][1]:letters[indices[-1]][1] + 1]


def our_words(text):
    return [(m.start(), m.end()) for m in _OUR_WORD.finditer(text)]


def cover_words(text, lo, hi):
    """(lo, hi) widened to the whole words of ours it touches."""
    for start, end in our_words(text):
        if start < hi and lo < end:
            lo, hi = min(lo, start), max(hi, end)
    return lo, hi


def carry(alignment, start, end):
    """Our (lo, hi) for the module's text[start:end], or None when no letter
    of it has a counterpart."""
    places = [alignment.letter_map[i] for i in range(start, end) if i in alignment.letter_map]
    if not places:
        return None
    return min(p[0] for p in places), max(p[1] for p in places)


def carry_point(alignment, at, our_length):
    """Our offset for a point of the module's text: where the first letter at
    or after it stands, or our text's end when none follows."""
    after = [i for i in alignment.letter_map if i >= at]
    if not after:
        return our_length
    return alignment.letter_map[min(after)][0]


def find_catchword(catchword, text, before):
    """End of the words `catchword` names in `text` (ours or the module's):
    of the places they stand, the last ending at or before `before`, else the
    first; None if they stand nowhere. A catchword "A…B" names the words from
    A to B, and so ends where B does."""
    parts = [part for part in catchword.split("\u2026") if module_letters(part)]
    if not parts:
        return None
    wanted = "".join(c for c, _ in module_letters(parts[-1])).lower()
    letters = module_letters(text)
    joined = "".join(c for c, _ in letters).lower()
    words = [(m.start(), m.end()) for m in _ANY_WORD.finditer(text)]
    starts = {s for s, _ in words}
    ends = {e for _, e in words}
    found = []
    at = joined.find(wanted)
    while at >= 0:
        first, last = letters[at][1], letters[at + len(wanted) - 1][1] + 1
        if first in starts and last in ends:
            found.append(last)
        at = joined.find(wanted, at + 1)
    if not found:
        return None
    earlier = [end for end in found if end <= before]
    return max(earlier) if earlier else found[0]


_ANY_WORD = re.compile(r"[A-Za-z\u00c6\u00e6]+")
