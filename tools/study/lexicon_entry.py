"""One TEI entry of the Strong's dictionaries read into its fields.

The Hebrew dictionary writes an entry as
  <orth>WORD</orth> <orth type="trans">…</orth> <pron>…</pron>
  <def>DERIVATION; DEFINITION: - KJV RENDERINGS</def>
and the Greek one as
  <orth>WORD</orth> <orth type="writing">BETA CODE</orth>
  <orth type="trans">…</orth> <pron>…</pron> [DERIVATION]
  <def><orig>DERIVATION</orig> DEFINITION:--KJV RENDERINGS</def>
with references to other entries as <ref>H24</ref>, at times with leading
zeros or the other dictionary's target; their text is kept, zeros dropped.
"""
import re
from dataclasses import dataclass

_REF = re.compile(r"<ref[^>]*>([^<]*)</ref>")
_NUMBER_IN_TEXT = re.compile(r"\b([HG])0*([1-9][0-9]*)\b")


@dataclass
class LexiconEntry:
    number: str
    lemma: str
    transliteration: str
    pronunciation: str
    derivation: str
    definition: str


def _text(markup):
    markup = re.sub(r'<orth type="writing">.*?</orth>', "", markup, flags=re.S)
    markup = _REF.sub(lambda m: _NUMBER_IN_TEXT.sub(r"\1\2", m.group(1)), markup)
    # Emphasis and superscripts sit inside words ("tatt<hi>e</hi>nay");
    # every other element stands apart from its neighbours.
    markup = re.sub(r"</?hi[^>]*>", "", markup)
    text = re.sub(r"<[^>]*>", " ", markup)
    text = text.replace("{", "").replace("}", "")
    text = " ".join(text.split())
    # Markup taken out leaves a space before punctuation: "word ;" -> "word;".
    return re.sub(r" ([;:,.)\]])", r"\1", re.sub(r"([(\[]) ", r"\1", text))


def _first(markup, pattern):
    match = re.search(pattern, markup, flags=re.S)
    return _text(match.group(1)) if match else ""


def parse_entry(number, markup):
    lemma = _first(markup, r"<orth>(.*?)</orth>")
    transliteration = _first(markup, r'<orth[^>]*type="trans"[^>]*>(.*?)</orth>')
    pronunciation = _first(markup, r"<pron[^>]*>(.*?)</pron>")
    pron_end = markup.find("</pron>")
    rest = markup[pron_end + len("</pron>"):] if pron_end >= 0 else markup
    before_def, _, _ = rest.partition("<def>")
    defs = re.findall(r"<def>(.*?)</def>", rest, flags=re.S)
    origins = [o for d in defs for o in re.findall(r"<orig>(.*?)</orig>", d, flags=re.S)]
    body = " ".join(re.sub(r"<orig>.*?</orig>", "", d, flags=re.S) for d in defs)
    derivation = " ".join(t for t in (_text(re.sub(r"</entryFree>.*", "", before_def, flags=re.S)),
                                      *(_text(o) for o in origins)) if t)
    definition = _text(body)
    if not derivation and number.startswith("H"):
        derivation, definition = _split_hebrew(definition)
    return LexiconEntry(number, lemma, transliteration, pronunciation,
                        derivation.rstrip(";").strip(), definition.lstrip("; ").strip())


def _split_hebrew(text):
    """The Hebrew entry's derivation is its first clause, up to the first
    semicolon ("A primitive root;", "From H24;"); a leading "(Chaldee);"
    belongs to the clause after it."""
    start = len("(Chaldee);") if text.startswith("(Chaldee);") else 0
    cut = text.find(";", start)
    if cut < 0:
        cut = text.find(":", start)
    if cut < 0:
        return text, ""
    return text[:cut], text[cut + 1:]
