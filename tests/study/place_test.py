"""tools/study/place.py: the module's marks and numbers carried onto our words,
against the cases of tests/data/study/alignment.txt."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from study import osis_entry, place  # noqa: E402
import regen_study  # noqa: E402

FIXTURE = os.path.join(ROOT, "tests", "data", "study", "alignment.txt")


def read_cases(path=FIXTURE):
    cases = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if line.startswith("case\t"):
                cases.append({"name": line[5:], "expect": []})
            elif line.startswith("module\t"):
                cases[-1]["module"] = line[7:]
            elif line.startswith("ours\t"):
                cases[-1]["ours"] = line[5:]
            else:
                cases[-1]["expect"].append(line)
    return cases


def describe(placed, text):
    """The placed marks as the fixture writes them."""
    lines = []
    if placed.paragraph:
        lines.append("paragraph")
    if placed.title is not None:
        lines.append(f"title {placed.title}")
    lines += [f"line {at}" for at in placed.lines]
    lines += [f"{kind} {s} {e} {text[s:e]}" for kind, s, e in placed.spans]
    lines += [f"note {at} {note}" for at, note in placed.notes]
    if placed.subscription is not None:
        lines.append(f"subscription {placed.subscription}")
    lines += [f"strong {s} {e} {text[s:e]} = {' '.join(n)}" for s, e, n in placed.words]
    return lines


class PlaceTest(unittest.TestCase):
    def test_cases(self):
        cases = read_cases()
        self.assertGreater(len(cases), 10)
        for case in cases:
            with self.subTest(case["name"]):
                entry = osis_entry.parse_entry(case["module"])
                self.assertEqual(entry.problems, [])
                placed, alignment = place.place(entry, case["ours"])
                # Each expected line's text is what its offsets cover in ours.
                for line in case["expect"]:
                    fields = line.split(" ", 3)
                    if fields[0] in ("jesus", "added", "divine-name", "strong"):
                        covered = fields[3].split(" = ")[0]
                        self.assertEqual(case["ours"][int(fields[1]):int(fields[2])], covered, line)
                found = describe(placed, case["ours"]) + [
                    f"differs {d.module} | {d.ours}" for d in alignment.differences if not d.joined]
                self.assertEqual(sorted(found), sorted(case["expect"]))

    def test_a_span_never_leaves_its_verse(self):
        entry = osis_entry.parse_entry('<q who="Jesus">Follow me.</q>')
        placed, _ = place.place(entry, "Follow me.")
        self.assertEqual(placed.spans, [("jesus", 0, 9)])

    def test_markup_that_does_not_close_is_reported(self):
        entry = osis_entry.parse_entry('<q who="Jesus">Follow <transChange type="added">me.</q>')
        self.assertIn("<transChange> never closed", entry.problems)

    def test_numbers_lose_their_leading_zeros(self):
        entry = osis_entry.parse_entry('<w lemma="strong:H0430">God</w> <w lemma="strong:G0025">loved</w>')
        self.assertEqual([w.numbers for w in entry.words], [["H430"], ["G25"]])


class SplitTest(unittest.TestCase):
    """The module's 3 John 1:14 holds our 1:14 and 1:15."""

    def test_what_follows_the_split_is_rebased_onto_the_next_verse(self):
        ours14 = "But I trust I shall shortly see thee, and we shall speak face to face."
        ours15 = "Peace be to thee. Our friends salute thee. Greet the friends by name."
        module = ('<w lemma="strong:G1161">But</w> I <w lemma="strong:G1679">trust</w> I shall shortly '
                  'see thee, and we shall speak <w lemma="strong:G4750">face</w> to face. '
                  '<w lemma="strong:G1515">Peace</w> <transChange type="added">be</transChange> to thee. '
                  '<transChange type="added">Our</transChange> friends salute thee. Greet the friends by '
                  '<w lemma="strong:G3686">name</w>.')
        placed, _ = place.place(osis_entry.parse_entry(module), ours14 + " " + ours15)
        first, second = regen_study.split_placed(placed, len(ours14))
        self.assertEqual(first.words, [(0, 3, ["G1161"]), (6, 11, ["G1679"]), (57, 61, ["G4750"])])
        self.assertEqual(first.spans, [])
        self.assertEqual(second.words, [(0, 5, ["G1515"]), (64, 68, ["G3686"])])
        self.assertEqual(second.spans, [("added", 6, 8), ("added", 18, 21)])

    def test_a_span_over_the_split_is_cut_in_two(self):
        # Red from "face to face." into "Peace be to thee.": each verse keeps
        # its own part, neither reaching into the other.
        ours14 = "we shall speak face to face."
        ours15 = "Peace be to thee."
        module = 'we shall speak <q who="Jesus">face to face. Peace be</q> to thee.'
        placed, _ = place.place(osis_entry.parse_entry(module), ours14 + " " + ours15)
        first, second = regen_study.split_placed(placed, len(ours14))
        self.assertEqual([(k, ours14[s:e]) for k, s, e in first.spans], [("jesus", "face to face.")])
        self.assertEqual([(k, ours15[s:e]) for k, s, e in second.spans], [("jesus", "Peace be")])
        self.assertEqual(first.spans, [("jesus", 15, 28)])
        self.assertEqual(second.spans, [("jesus", 0, 8)])


if __name__ == "__main__":
    unittest.main()
