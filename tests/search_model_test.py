#!/usr/bin/env python3
"""lumo::search against an independent model of the word search: regular
expressions over src/corpus/data/verses.txt and the table of forms, with a
reading of the query of its own. Generated queries (words of every
frequency, phrases cut from verses or broken on purpose, words left out,
repeats, possessives, punctuation, the curly quotes of phones) in the modes
word and forms, in scopes and pages, are answered by tests/search_answers.cc;
every verse, count and span must be the model's. Matches of the mode
substring are checked the same way against str.find, and the order by
relevance against a BM25 computed here.

The module also serves the server's and the package's tests: `model_answer`
gives the answer of one search.

Usage: search_model_test.py SEARCH_ANSWERS VERSES_TXT FORMS_TXT [COUNT]
       search_model_test.py --answers VERSES_TXT FORMS_TXT
The second form answers for other front ends' tests: it reads searches as
JSON lines, {"mode", "scope", "offset", "limit", "order", "query"} and, for
the mode substring, "terms" as lumo_app reads the query, and writes the
model's answer to each as a JSON line (verses by index, with their spans).
"""
import bisect
import json
import math
import random
import re
import subprocess
import sys

LETTERS = "A-Za-z"


def whole(words):
    """A pattern for the words standing one after the other, anything but
    letters between them, no letter before or after, over the lower-cased
    text. The look-behind follows the first word so that every pattern
    opens with a literal, which the regular expression engine finds fast."""
    first = re.escape(words[0])
    pattern = f"{first}(?<![a-z]{first})"
    for word in words[1:]:
        pattern += f"[^a-z\\n]+{re.escape(word)}"
    return pattern + "(?![a-z])"


# Scopes the model knows, as literal first and last verses.
SCOPES = {
    "": [(("Gen", 1, 1), ("Rev", 22, 21))],
    "OT": [(("Gen", 1, 1), ("Mal", 4, 6))],
    "NT": [(("Mat", 1, 1), ("Rev", 22, 21))],
    "John": [(("Jhn", 1, 1), ("Jhn", 21, 25))],
    "Rom-Phm": [(("Rom", 1, 1), ("Phm", 1, 25))],
    "Ps 119": [(("Psa", 119, 1), ("Psa", 119, 176))],
    "Matt 5-7": [(("Mat", 5, 1), ("Mat", 7, 29))],
    "Jude": [(("Jud", 1, 1), ("Jud", 1, 25))],
    "Gen 1:1-exo 2:3": [(("Gen", 1, 1), ("Exo", 2, 3))],
    "Gen 1": [(("Gen", 1, 1), ("Gen", 1, 31))],
    "Ps": [(("Psa", 1, 1), ("Psa", 150, 6))],
    "1 John": [(("1Jn", 1, 1), ("1Jn", 5, 21))],
    "1 John 4": [(("1Jn", 4, 1), ("1Jn", 4, 21))],
}


class Corpus:
    def __init__(self, verses_path, forms_path):
        self.places = []
        self.texts = []
        with open(verses_path, encoding="utf-8") as verses:
            for line in verses:
                code, chapter, verse = line[:3], int(line[4:7]), int(line[8:11])
                self.places.append((code, chapter, verse))
                self.texts.append(line[12:].rstrip("\n"))
        self.index_of = {place: i for i, place in enumerate(self.places)}
        # One text with every verse on a line, lower-cased (the text is
        # ASCII, so offsets stay): a pattern never crosses a line feed, so
        # each match lies in one verse.
        self.starts = []
        at = 0
        for text in self.texts:
            self.starts.append(at)
            at += len(text) + 1
        self.lowered = ("\n".join(self.texts) + "\n").lower()
        self.forms = {}
        with open(forms_path, encoding="utf-8") as table:
            for line in table:
                if line.startswith("#") or not line.strip():
                    continue
                group = set(line.split())
                for word in group:
                    self.forms.setdefault(word, set()).update(group)
        self.words_in = [len(re.findall(f"[{LETTERS}]+", t)) for t in self.texts]
        self.cache = {}

    def verse_of(self, offset):
        return bisect.bisect_right(self.starts, offset) - 1

    def scope_ranges(self, scope):
        return [(self.index_of[a], self.index_of[b]) for a, b in SCOPES[scope]]

    def occurrences(self, pattern, text):
        """{verse: [(start, end)]} for every occurrence, overlapping ones too."""
        key = pattern
        if key not in self.cache:
            found = {}
            expression = re.compile(pattern)
            m = expression.search(text)
            while m:
                verse = self.verse_of(m.start())
                base = self.starts[verse]
                found.setdefault(verse, []).append((m.start() - base, m.end() - base))
                m = expression.search(text, m.start() + 1)
            self.cache[key] = found
        return self.cache[key]


def parse(query):
    """The terms of a word query, as (kind, excluded, words) in order of
    first appearance: pieces between spaces, quoted phrases and braced
    phrases; a '-' opening a piece or a phrase leaves it out."""
    quotes = '"\u201c\u201d'
    terms = []
    pos = 0
    n = len(query)
    while pos < n:
        c = query[pos]
        if c.isspace() or c == "}":
            pos += 1
            continue
        excluded = False
        if c == "-" and pos + 1 < n and not query[pos + 1].isspace() and query[pos + 1] != "}":
            excluded = True
            pos += 1
            c = query[pos]
        if c in quotes or c == "{":
            closer = "}" if c == "{" else quotes
            end = pos + 1
            while end < n and query[end] not in closer:
                end += 1
            inner = query[pos + 1:end]
            pos = end + 1
            words = re.findall(f"[{LETTERS}]+", inner)
        else:
            end = pos
            while end < n and not query[end].isspace() and query[end] not in quotes + "{}":
                end += 1
            piece = query[pos:end]
            pos = end
            words = re.findall(f"[{LETTERS}]+", piece)
        if words:
            words = [w.lower() for w in words]
            kind = "word" if len(words) == 1 else "phrase"
            if (kind, excluded, words) not in terms:
                terms.append((kind, excluded, words))
    return terms


def term_text(term):
    kind, excluded, words = term
    text = " ".join(words)
    return ("-" if excluded else "") + (f'"{text}"' if kind == "phrase" else text)


def term_occurrences(corpus, term, mode):
    """{verse: [(start, end)]} of a word, each of its forms, or a phrase."""
    kind, _, words = term
    if kind == "phrase":
        return corpus.occurrences(whole(words), corpus.lowered)
    spellings = sorted(corpus.forms.get(words[0], {words[0]})) if mode == "forms" else words
    found = {}
    for spelling in spellings:
        for verse, spans in corpus.occurrences(whole([spelling]), corpus.lowered).items():
            found.setdefault(verse, []).extend(spans)
    return found


def join(spans):
    joined = []
    for start, end in sorted(spans):
        if joined and start < joined[-1][1]:
            joined[-1][1] = max(joined[-1][1], end)
        else:
            joined.append([start, end])
    return joined


def bm25(corpus, verses, per_term, holding):
    """Verses by BM25 score, highest first, ties in canonical order."""
    average = sum(corpus.words_in) / len(corpus.words_in)
    weights = [math.log(1 + (len(corpus.texts) - n + 0.5) / (n + 0.5)) for n in holding]
    scores = {}
    for v in verses:
        norm = 1.2 * (1 - 0.75 + 0.75 * corpus.words_in[v] / average)
        scores[v] = sum(w * len(found.get(v, ())) * 2.2 / (len(found.get(v, ())) + norm)
                        for w, found in zip(weights, per_term))
    return scores


def model_answer(corpus, query, mode, scope, offset, limit, order, terms=None):
    """The answer as search_answers.cc writes it. For the mode substring,
    `terms` are the terms as lumo_app reads the query."""
    ranges = corpus.scope_ranges(scope)
    if mode == "substring":
        texts = terms
        # A term written twice counts once.
        wanted = [corpus.occurrences(re.escape(t), corpus.lowered) for t in dict.fromkeys(terms) if t]
        unwanted = []
        everything_if_empty = True
    else:
        parsed = parse(query)
        texts = [term_text(t) for t in parsed]
        wanted = [term_occurrences(corpus, t, mode) for t in parsed if not t[1]]
        unwanted = [term_occurrences(corpus, t, mode) for t in parsed if t[1]]
        everything_if_empty = bool(unwanted)
    answer = {"terms": texts, "count": 0, "total": 0, "verses": []}
    if not texts:
        return answer
    empty_terms = mode == "substring" and not wanted
    verses = []
    for first, last in ranges:
        for v in range(first, last + 1):
            if (not wanted and not (everything_if_empty or empty_terms)):
                continue
            if all(v in found for found in wanted) and not any(v in found for found in unwanted):
                verses.append(v)
    spans = {v: join([s for found in wanted for s in found.get(v, ())]) for v in verses}
    answer["count"] = len(verses)
    answer["total"] = sum(len(s) for s in spans.values())
    ordered = verses
    if order == "relevance":
        scores = bm25(corpus, verses, wanted, [len(found) for found in wanted])
        ordered = sorted(verses, key=lambda v: (-scores[v], v))
        answer["scores"] = scores
    page = ordered[offset:] if limit is None else ordered[offset:offset + limit]
    answer["verses"] = [[v, spans[v]] for v in page]
    return answer


def random_queries(corpus, count, seed):
    rng = random.Random(seed)
    words = [w for t in corpus.texts for w in re.findall(f"[{LETTERS}]+", t)]
    vocabulary = sorted(set(w.lower() for w in words))
    forms_words = sorted(corpus.forms)

    def any_word():
        choice = rng.random()
        if choice < 0.4:
            word = rng.choice(words)  # as often as the corpus uses it
        elif choice < 0.7:
            word = rng.choice(vocabulary)  # mostly rare
        else:
            word = rng.choice(forms_words)
        return "".join(c.upper() if rng.random() < 0.2 else c for c in word)

    def verse_phrase():
        text = rng.choice(corpus.texts)
        pieces = re.findall(f"[{LETTERS}]+", text)
        size = rng.randint(2, 4)
        if len(pieces) < size:
            return text
        start = rng.randrange(len(pieces) - size + 1)
        phrase = pieces[start:start + size]
        if rng.random() < 0.2:
            phrase[rng.randrange(size)] = any_word()
        return " ".join(phrase)

    def quoted(text):
        opener, closer = rng.choice([('"', '"'), ("{", "}"), ("\u201c", "\u201d")])
        return opener + text + closer

    makers = [
        lambda: any_word(),
        lambda: f"{any_word()} {any_word()}",
        lambda: f"{any_word()}, {any_word()}; {any_word()}.",
        lambda: quoted(verse_phrase()),
        lambda: f"{any_word()} {quoted(verse_phrase())}",
        lambda: f"{any_word()} -{any_word()}",
        lambda: f"{quoted(verse_phrase())} -{quoted(verse_phrase())}",
        lambda: f"{any_word()} {any_word()} " * 2,
        lambda: rng.choice(["lord's", "God's house", "loving-kindness", "sons of God",
                            "qqq", "love qqq", "-love", "\"\"", "{}", "the the", "e " * 40]),
        lambda: verse_phrase(),
    ]
    # The first and the last verse of every scope, where a scope that ends
    # a verse early or starts one late shows.
    queries = []
    for scope in SCOPES:
        for first, last in corpus.scope_ranges(scope):
            for verse in (first, last):
                pieces = re.findall(f"[{LETTERS}]+", corpus.texts[verse])
                queries.append(("word", scope, 0, None, "canonical", quoted(" ".join(pieces[-3:]))))
    for _ in range(count):
        query = rng.choice(makers)()
        mode = rng.choice(["word", "word", "forms"])
        scope = rng.choice(list(SCOPES))
        order = "relevance" if rng.random() < 0.15 else "canonical"
        offset = rng.choice([0, 0, 0, 1, 3, 100])
        limit = rng.choice([None, None, 1, 5, 20])
        queries.append((mode, scope, offset, limit, order, query))
    return queries


def run_answers(program, queries):
    lines = "".join(
        f"{mode}\t{scope}\t{offset}\t{'-' if limit is None else limit}\t{order}\t{query}\n"
        for mode, scope, offset, limit, order, query in queries)
    out = subprocess.run([program], input=lines, capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines()]


def compare(corpus, search, got, want):
    """Differences between an answer and the model's, in words."""
    problems = []
    for key in ("terms", "count", "total"):
        if got[key] != want[key]:
            problems.append(f"{key}: got {got[key]}, want {want[key]}")
    if "scores" in want:
        # Ties in BM25 may fall either way by rounding; the page must hold
        # verses in the model's order of scores and the same spans.
        scores = want["scores"]
        got_scores = [scores.get(v) for v, _ in got["verses"]]
        if None in got_scores:
            problems.append("relevance: a verse the model does not find")
        elif any(a < b - 1e-9 for a, b in zip(got_scores, got_scores[1:])):
            problems.append("relevance: verses out of the order of their scores")
        elif [round(s, 9) for s in got_scores] != [round(scores[v], 9) for v, _ in want["verses"]]:
            problems.append("relevance: another page of scores")
        got_spans = {v: s for v, s in got["verses"]}
        for v, s in want["verses"]:
            if v in got_spans and got_spans[v] != s:
                problems.append(f"spans of {corpus.places[v]}: got {got_spans[v]}, want {s}")
    elif got["verses"] != want["verses"]:
        got_pages = {v: s for v, s in got["verses"]}
        want_pages = {v: s for v, s in want["verses"]}
        if list(got_pages) != list(want_pages):
            problems.append(f"verses: got {[corpus.places[v] for v in got_pages][:5]}..., "
                            f"want {[corpus.places[v] for v in want_pages][:5]}...")
        for v, s in want_pages.items():
            if v in got_pages and got_pages[v] != s:
                problems.append(f"spans of {corpus.places[v]} {corpus.texts[v]!r}: "
                                f"got {got_pages[v]}, want {s}")
                break
    return problems


def answer_lines(verses_path, forms_path):
    corpus = Corpus(verses_path, forms_path)
    for line in sys.stdin:
        search = json.loads(line)
        want = model_answer(corpus, search["query"], search["mode"], search.get("scope", ""),
                            search.get("offset", 0), search.get("limit"),
                            search.get("order", "canonical"), search.get("terms"))
        want.pop("scores", None)
        print(json.dumps(want), flush=True)
    return 0


def main():
    if sys.argv[1] == "--answers":
        return answer_lines(*sys.argv[2:4])
    program, verses_path, forms_path = sys.argv[1:4]
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 400
    corpus = Corpus(verses_path, forms_path)
    queries = random_queries(corpus, count, seed=24)
    # The same queries by letters, whose matches the model finds with str.find.
    queries += [("substring",) + q[1:] for q in queries[: count // 4]]
    answers = run_answers(program, queries)
    failures = 0
    for search, got in zip(queries, answers):
        mode, scope, offset, limit, order, query = search
        if "error" in got:
            problems = [got["error"]]
        else:
            want = model_answer(corpus, query, mode, scope, offset, limit, order, got["terms"])
            problems = compare(corpus, search, got, want)
        if problems:
            failures += 1
            if failures <= 10:
                print(f"FAIL {search!r}:\n  " + "\n  ".join(problems), file=sys.stderr)
    print(f"{len(queries)} searches, {failures} differ from the model")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
