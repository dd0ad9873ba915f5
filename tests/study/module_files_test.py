"""tools/study/module_files.py against small module files written here byte
by byte from the layouts the module format uses."""
import os
import struct
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from study import module_files  # noqa: E402
from study.book_table import Book  # noqa: E402


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def write_ztext(directory, testament, blocks_of_entries):
    """Each block is a list of entry texts; entries are indexed in order,
    an empty text getting length 0."""
    bzs, bzv, bzz = b"", b"", b""
    for block, entries in enumerate(blocks_of_entries):
        raw = b""
        for text in entries:
            data = text.encode("utf-8")
            bzv += struct.pack("<IIH", block, len(raw), len(data))
            raw += data
        packed = zlib.compress(raw)
        bzs += struct.pack("<III", len(bzz), len(packed), len(raw))
        bzz += packed
    base = os.path.join(directory, testament)
    write(base + ".bzs", bzs)
    write(base + ".bzv", bzv)
    write(base + ".bzz", bzz)


class ZTextTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        # Book A: chapters of 2 and 1 verses; book B: one chapter of 2 verses
        # that the module keeps as 1.
        write_ztext(self.dir.name, "ot", [
            ["", "testament", "book A", "chapter A1", "A 1:1 ", "A 1:2"],
            ["chapter A2", "A 2:1 \u2019\u00e6"]])
        write_ztext(self.dir.name, "nt", [["", "testament", "book B", "chapter B1", "B 1:1 and 1:2"]])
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
        blocks = [[0, 1], [2]]
        zdt, zdx, dat, idx = b"", b"", b"", b""
        place = {}
        for number, members in enumerate(blocks):
            table, body = b"", b""
            head = 4 + 8 * len(members)
            for slot, which in enumerate(members):
                data = entries[which][1].encode("utf-8") + b"\0"
                table += struct.pack("<II", head + len(body), len(data))
                body += data
                place[which] = (number, slot)
            packed = zlib.compress(struct.pack("<I", len(members)) + table + body)
            zdx += struct.pack("<II", len(zdt), len(packed))
            zdt += packed
        for which, (key, _) in enumerate(entries):
            record = key.encode() + b"\r\n" + struct.pack("<II", *place[which])
            idx += struct.pack("<II", len(dat), len(record))
            dat += record + b"\r\n"
        with tempfile.TemporaryDirectory() as directory:
            for suffix, data in ((".idx", idx), (".dat", dat), (".zdx", zdx), (".zdt", zdt)):
                write(os.path.join(directory, "dict" + suffix), data)
            self.assertEqual(module_files.read_zld_entries(directory), entries)


if __name__ == "__main__":
    unittest.main()
