"""tools/study/module_files.py against small module files written here byte
by byte from the layouts the module format uses."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from study import module_files  # noqa: E402
from study.book_table import Book  # noqa: E402
import module_writer  # noqa: E402


class ZTextTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        # Book A: chapters of 2 and 1 verses; book B: one chapter of 2 verses
        # that the module keeps as 1.
        module_writer.write_ztext(self.dir.name, "ot", [
            ["", "testament", "book A", "chapter A1", "A 1:1 ", "A 1:2"],
            ["chapter A2", "A 2:1 \u2019\u00e6"]])
        module_writer.write_ztext(self.dir.name, "nt", [["", "testament", "book B", "chapter B1", "B 1:1 and 1:2"]])
        self.books = [Book("Aaa", "A", "A", (2, 1)), Book("Bbb", "B", "B", (2,))]

    def test_entries_come_back_in_index_order_across_blocks(self):
        entries = module_files.read_ztext_entries(self.dir.name, "ot")
        self.assertEqual(entries, ["", "testament", "book A", "chapter A1", "A 1:1 ", "A 1:2",
                                   "chapter A2", "A 2:1 \u2019\u00e6"])

    def test_walk_names_every_entry_by_its_place(self):
        walked = [(kind, book.code, chapter, verse, text) for kind, book, chapter, verse, text in
                  module_files.walk_ztext(self.dir.name, self.books, {("Bbb", 1): 1}, old_testament=1)]
        self.assertEqual(walked, [
            ("book", "Aaa", None, None, "book A"),
            ("chapter", "Aaa", 1, None, "chapter A1"),
            ("verse", "Aaa", 1, 1, "A 1:1 "),
            ("verse", "Aaa", 1, 2, "A 1:2"),
            ("chapter", "Aaa", 2, None, "chapter A2"),
            ("verse", "Aaa", 2, 1, "A 2:1 \u2019\u00e6"),
            ("book", "Bbb", None, None, "book B"),
            ("chapter", "Bbb", 1, None, "chapter B1"),
            ("verse", "Bbb", 1, 1, "B 1:1 and 1:2"),
        ])

    def test_a_count_that_disagrees_with_the_index_is_an_error(self):
        with self.assertRaisesRegex(ValueError, "index ends before Bbb 1:2"):
            list(module_files.walk_ztext(self.dir.name, self.books, old_testament=1))
        books = [Book("Aaa", "A", "A", (1, 1)), self.books[1]]
        with self.assertRaisesRegex(ValueError, "1 entries past the last verse"):
            list(module_files.walk_ztext(self.dir.name, books, {("Bbb", 1): 1}, old_testament=1))


class ZldTest(unittest.TestCase):
    def test_keys_find_their_entries_in_their_blocks(self):
        entries = [("00001", "<entryFree n=\"1\">first</entryFree>"),
                   ("00002", "<entryFree n=\"2\">second \u05d0</entryFree>"),
                   ("00003", "<entryFree n=\"3\">third</entryFree>")]
        with tempfile.TemporaryDirectory() as directory:
            module_writer.write_zld(directory, entries, blocks=[[0, 1], [2]])
            self.assertEqual(module_files.read_zld_entries(directory), entries)


if __name__ == "__main__":
    unittest.main()
