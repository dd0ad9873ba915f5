"""Places the marks and Strong's numbers of one module entry on our text."""
from dataclasses import dataclass, field

from . import align as aligner
from .osis_entry import ADDED, DIVINE_NAME, JESUS

SPAN_KINDS = (JESUS, ADDED, DIVINE_NAME)


@dataclass
class Placed:
    """What one of our verses carries, in byte offsets into its text."""
    spans: list = field(default_factory=list)  # (kind, start, end)
    words: list = field(default_factory=list)  # (start, end, [numbers])
    notes: list = field(default_factory=list)  # (at, text)
    lines: list = field(default_factory=list)
    paragraph: bool = False
    title: str = None
    subscription: str = None
    unplaced: list = field(default_factory=list)  # (what, reason)


def place(entry, text):
    """Carries `entry` (an osis_entry.Entry) onto our verse `text`."""
    alignment = aligner.align(entry.text, text)
    placed = Placed(paragraph=entry.paragraph, title=entry.title, subscription=entry.subscription)

    for kind, start, end in entry.spans:
        where = aligner.carry(alignment, start, end)
        if where is None:
            placed.unplaced.append((f"{kind} {entry.text[start:end]!r}", "none of its letters is in our verse"))
            continue
        placed.spans.append((kind, *aligner.cover_words(text, *where)))
    placed.spans = _merge_spans(placed.spans)

    for word in entry.words:
        where = aligner.carry(alignment, word.start, word.end)
        if where is None:
            placed.unplaced.append((f"{' '.join(word.numbers)} {entry.text[word.start:word.end]!r}",
                                    "none of its letters is in our verse"))
            continue
        placed.words.append((*aligner.cover_words(text, *where), list(word.numbers)))
    placed.words = _merge_words(placed.words)

    for line_start in entry.line_starts:
        at = aligner.carry_point(alignment, line_start, len(text))
        at = aligner.cover_words(text, at, at + 1)[0] if at < len(text) else at
        if at not in placed.lines:
            placed.lines.append(at)
    placed.lines.sort()

    for note in entry.notes:
        placed.notes.append((_note_at(note, entry, alignment, text, placed), note.text))
    return placed, alignment


def _note_at(note, entry, alignment, text, placed):
    """Where a note goes in our verse: after the words its catchword (the
    text before its first colon) names. A note stands after those words, so
    of several places the last one before the note is meant."""
    catchword = note.text.split(":", 1)[0]
    limit = _end_before(alignment, note.at, text)
    at = aligner.find_catchword(catchword, text, 0 if limit is None else limit)
    if at is not None:
        return aligner.cover_words(text, at - 1, at)[1]
    # Our words there differ from the module's: find them in the module's
    # text and carry the place across.
    at = aligner.find_catchword(catchword, entry.text, note.at)
    if at is not None:
        where = aligner.carry(alignment, 0, at)
        if where is not None:
            return aligner.cover_words(text, where[1] - 1, where[1])[1]
    if entry.title and aligner.find_catchword(catchword, entry.title, len(entry.title)) is not None:
        why = "its words are in the title, not in the verse: placed at the verse's end"
    else:
        why = "its words are not in our verse: placed at the verse's end"
    placed.unplaced.append((f"note {note.text!r}", why))
    return len(text)


def _end_before(alignment, at, text):
    """The end of our last word before the module's index `at`."""
    before = [alignment.letter_map[i][1] for i in alignment.letter_map if i < at]
    if not before:
        return None
    return aligner.cover_words(text, max(before) - 1, max(before))[1]


def _merge_spans(spans):
    """Spans of one kind that touch the same words become one."""
    merged = []
    for kind in SPAN_KINDS:
        for start, end in sorted((s, e) for k, s, e in spans if k == kind):
            if merged and merged[-1][0] == kind and start < merged[-1][2]:
                merged[-1] = (kind, merged[-1][1], max(merged[-1][2], end))
            else:
                merged.append((kind, start, end))
    return merged


def _merge_words(words):
    """Tags that land on the same word of ours ("can not" on "cannot") share
    one span with the numbers of both."""
    merged = []
    for start, end, numbers in sorted(words, key=lambda w: (w[0], w[1])):
        if merged and start < merged[-1][1]:
            last = merged[-1]
            merged[-1] = (last[0], max(last[1], end), last[2] + [n for n in numbers if n not in last[2]])
        else:
            merged.append((start, end, list(numbers)))
    return merged
