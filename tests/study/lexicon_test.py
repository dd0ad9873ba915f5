"""tools/regen_lexicon.py and tools/study/lexicon_entry.py: the dictionaries'
entries read into fields, each number from its own dictionary, and the
renderings counted from the tags."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, HERE)

from study import lexicon_entry  # noqa: E402
import module_writer  # noqa: E402
import regen_lexicon  # noqa: E402

FIXTURE = os.path.join(ROOT, "tests", "data", "study", "lexicon_entries.txt")


def read_fixture():
    """{dictionary: [(key, entry text)]}"""
    found = {}
    with open(FIXTURE, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            if line.startswith("== "):
                _, dictionary, key = line.split()
                found.setdefault(dictionary, []).append([key, ""])
            else:
                found[dictionary][-1][1] += line
    return {d: [tuple(e) for e in entries] for d, entries in found.items()}


EXPECTED = {
    "H2": ("אב", "'ab", "ab", "(Chaldee); corresponding to H1", "- father."),
    "H1696": ("דּבר", "dâbar", "daw-bar'", "A primitive root",
              "perhaps properly to arrange; but used figuratively (of words) to speak; rarely (in a "
              "destructive sense) to subdue: - answer appoint bid command commune declare destroy give "
              "name promise pronounce rehearse say speak be spokesman subdue talk teach tell think use "
              "[entreaties] utter X well X work."),
    "H8674": ("תּתּני", "tattenay", "tat-ten-ah'ee", "Of foreign derivation", "Tattenai a Persian: - Tatnai."),
    "G2": ("Ἀαρών", "Aarṓn", "ah-ar-ohn'", "of Hebrew origin (H175)", "Aaron, the brother of Moses:--Aaron."),
    "G25": ("ἀγαπάω", "agapáō", "ag-ap-ah'-o", "perhaps from ἄγαν ágan (much) [or compare H5689]",
            "to love (in a social or moral sense):--(be-)love(-ed). Compare G5368."),
    "G1145": ("δακρύω", "dakrýō", "dak-roo'-o", "from G1144", "to shed tears:--weep. Compare G2799."),
}


class LexiconTest(unittest.TestCase):
    def read_both(self):
        with tempfile.TemporaryDirectory() as directory:
            for dictionary, entries in read_fixture().items():
                module_writer.write_zld(os.path.join(directory, dictionary), entries,
                                        blocks=[list(range(len(entries)))])
            return regen_lexicon.read_lexicon(directory)[0]

    def test_every_field_of_the_fixture_entries(self):
        entries = self.read_both()
        self.assertEqual(sorted(entries), sorted(EXPECTED))
        for number, fields in EXPECTED.items():
            entry = entries[number]
            with self.subTest(number):
                self.assertEqual(entry.number, number)
                self.assertEqual((entry.lemma, entry.transliteration, entry.pronunciation,
                                  entry.derivation, entry.definition), fields)

    def test_a_reference_loses_its_leading_zeros(self):
        entry = lexicon_entry.parse_entry(
            "G9", '<entryFree n="00009"><orth>x</orth><pron>p</pron>'
            '<def><orig>from <ref target="StrongsGreek:0175">G0175</ref>;</orig> y</def></entryFree>')
        self.assertEqual(entry.derivation, "from G175")

    def test_renderings_are_counted_per_number_capitals_merged(self):
        by_key = {"Gen 001:001": "And God spake, and God said: Spake he?",
                  "Gen 001:002": "the LORD's word"}
        strongs = {"Gen 001:001": [(4, 7, ["H430"]), (8, 13, ["H1696"]), (19, 22, ["H430"]),
                                   (23, 27, ["H1696", "H559"]), (29, 34, ["H1696"])],
                   "Gen 001:002": [(4, 10, ["H3068"]), (0, 3, ["H853"])]}
        self.assertEqual(regen_lexicon.count_renderings(strongs, by_key), {
            "H430": [("God", 2)],
            "H1696": [("spake", 2), ("said", 1)],
            "H559": [("said", 1)],
            "H3068": [("LORD's", 1)],
            "H853": [("the", 1)],
        })


if __name__ == "__main__":
    unittest.main()
