"""One entry of the KJV module, its OSIS markup read into plain text and marks.

The entry's body text is what a reader sees of the verse: notes and titles
are taken out of it and kept apart. Every mark is a range of indices into
that body text, so the aligner can carry it onto our record.
"""
import re
from dataclasses import dataclass, field

# The kinds of span a verse's words carry, as the data files name them.
JESUS = "jesus"
ADDED = "added"
DIVINE_NAME = "divine-name"

_TOKEN = re.compile(r"<[^>]*>|[^<]+")
_ATTRIBUTE = re.compile(r'([A-Za-z]+)="([^"]*)"')
_NUMBER = re.compile(r"^strong:([HG])([0-9]+)$")
# The module's own defects: a raw marker where a <divineName> should open,
# and its closing twin inside notes.
STRAY_OPEN = "\\nd "
STRAY_CLOSE = "\\+nd*"


@dataclass
class Word:
    start: int
    end: int
    numbers: list


@dataclass
class Note:
    at: int  # index into the body text where the note stands
    text: str  # without its verse reference, catchword kept


@dataclass
class Entry:
    text: str = ""
    spans: list = field(default_factory=list)  # (kind, start, end)
    words: list = field(default_factory=list)  # Word, in order
    notes: list = field(default_factory=list)
    line_starts: list = field(default_factory=list)  # indices where a poetry line begins
    paragraph: bool = False  # an x-p paragraph opens before the first word
    title: str = None  # a Psalm's title or an acrostic heading
    subscription: str = None
    mended: int = 0  # stray markers that opened a divine name
    title_numbers: int = 0  # Strong's numbers inside titles: no word of ours to carry them
    problems: list = field(default_factory=list)


def format_number(letter, digits):
    """H0430 -> H430: numbers carry no leading zeros anywhere."""
    return f"{letter}{int(digits)}"


def parse_number(lemma_item):
    match = _NUMBER.match(lemma_item)
    if not match:
        return None
    return format_number(match.group(1), match.group(2))


def _attributes(tag):
    return dict(_ATTRIBUTE.findall(tag))


def _tag_name(tag):
    return re.match(r"</?([A-Za-z]+)", tag).group(1)


def collapse(text):
    return " ".join(text.split())


def strip_markup(markup):
    """Text of a note or title: markup and stray markers removed, white space collapsed."""
    text = re.sub(r"<[^>]*>", "", markup)
    return collapse(text.replace(STRAY_CLOSE, "").replace(STRAY_OPEN, " ").replace("\\nd", ""))


def parse_entry(markup):
    """Reads one verse entry (or a heading entry, whose marks count for the
    chapter's first verse)."""
    entry = Entry()
    text = []
    length = 0
    open_spans = []  # stack of (tag name, kind or None, start)
    word = None  # (start, numbers) of the open <w>
    aside = None  # ("note" | "title", depth, [markup], attributes) while inside one
    seen_letter = False
    stray_open = 0

    for token in _TOKEN.findall(markup):
        if aside is not None:
            if token.startswith("<"):
                name = _tag_name(token)
                if name == aside[0] and not token.endswith("/>"):
                    aside[1] += -1 if token.startswith("</") else 1
                if aside[1] == 0:
                    _close_aside(entry, aside, length, seen_letter)
                    aside = None
                    continue
                if name == "w" and aside[0] == "title" and not token.startswith("</"):
                    entry.title_numbers += len(_attributes(token).get("lemma", "").split())
            aside[2].append(token)
            continue

        if not token.startswith("<"):
            while STRAY_OPEN in token:
                cut = token.index(STRAY_OPEN)
                text.append(token[:cut])
                length += cut
                seen_letter = seen_letter or bool(re.search(r"[A-Za-z]", token[:cut]))
                open_spans.append(("divineName", DIVINE_NAME, length))
                stray_open += 1
                token = token[cut + len(STRAY_OPEN):]
            text.append(token)
            length += len(token)
            seen_letter = seen_letter or bool(re.search(r"[A-Za-z]", token))
            continue

        name = _tag_name(token)
        closing = token.startswith("</")
        empty = token.endswith("/>")
        attributes = _attributes(token)

        if name in ("note", "title") and not closing and not empty:
            aside = [name, 1, [], attributes]
            continue
        if name == "div" and attributes.get("type") == "x-p" and "sID" in attributes:
            if not seen_letter:
                entry.paragraph = True
            continue
        if name == "l" and "sID" in attributes:
            entry.line_starts.append(length)
            continue
        if name == "w":
            if closing:
                if word is None:
                    entry.problems.append("a </w> with no <w>")
                    continue
                entry.words.append(Word(word[0], length, word[1]))
                word = None
            elif not empty:
                numbers = []
                for item in attributes.get("lemma", "").split():
                    number = parse_number(item)
                    if number is None:
                        entry.problems.append(f"lemma {item!r} is no Strong's number")
                    else:
                        numbers.append(number)
                word = (length, numbers)
            continue
        kind = {"q": JESUS, "transChange": ADDED, "divineName": DIVINE_NAME}.get(name)
        if kind == JESUS and attributes.get("who", "Jesus") != "Jesus":
            kind = None
        if name in ("q", "transChange", "divineName", "seg", "foreign") and not empty:
            if not closing:
                open_spans.append((name, kind, length))
                continue
            # A closing tag ends the innermost open element of its name.
            for at in range(len(open_spans) - 1, -1, -1):
                if open_spans[at][0] == name:
                    _, span_kind, start = open_spans.pop(at)
                    if span_kind is not None:
                        entry.spans.append((span_kind, start, length))
                    break
            else:
                entry.problems.append(f"a lone </{name}>")
            continue
        # Everything else (chapter and book milestones, line groups, line
        # breaks, headings' milestones) carries nothing for a verse.

    for name, _, _ in open_spans:
        entry.problems.append(f"<{name}> never closed")
    if aside is not None:
        entry.problems.append(f"<{aside[0]}> never closed")
    entry.mended = stray_open
    entry.text = "".join(text)
    entry.spans.sort(key=lambda span: (span[1], -span[2]))
    return entry


def _close_aside(entry, aside, length, seen_letter):
    name, _, tokens, attributes = aside
    if name == "note":
        body = [t for t in _without_reference(tokens)]
        entry.notes.append(Note(length, strip_markup("".join(body))))
        return
    title = strip_markup("".join(tokens))
    if attributes.get("type") == "main":
        return  # a book's own title: not part of any verse
    if seen_letter:
        entry.subscription = title
    else:
        entry.title = title


def _without_reference(tokens):
    depth = 0
    for token in tokens:
        if token.startswith("<reference"):
            depth += 1
            continue
        if token.startswith("</reference"):
            depth -= 1
            continue
        if depth == 0:
            yield token
