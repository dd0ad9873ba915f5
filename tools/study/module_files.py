"""Readers of the two kinds of module files Debian's sword-* packages ship.

zText (a Bible text), in the testament's three files:
  .bzs  one 12-byte entry per block: uint32 offset, compressed size, size
  .bzv  one 10-byte entry per index: uint32 block, uint32 offset, uint16 length
  .bzz  the blocks, each a zlib stream
All integers little-endian. Index 0 is the module's heading, 1 the
testament's; then for each book its heading entry, and for each chapter its
heading entry followed by its verses.

zLD (a dictionary):
  .idx  8-byte entries: uint32 offset and length into .dat
  .dat  at each: the key, a line end, then uint32 block and entry number
  .zdx  8-byte entries: uint32 offset and compressed length into .zdt
  .zdt  zlib blocks, each: uint32 count, that many uint32 offset and size
        pairs into the block, then the entries' text
"""
import os
import struct
import subprocess
import zlib


def package_version(name):
    """The installed version of a Debian package, written into the data files
    so that they tell what they were made from."""
    try:
        return subprocess.run(["dpkg-query", "-W", "-f", "${Version}", name], check=True,
                              capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def _read(path):
    with open(path, "rb") as f:
        return f.read()


def _records(data, size, layout, path):
    if len(data) % size:
        raise ValueError(f"{path}: {len(data)} bytes is not a whole number of {size}-byte entries")
    return [struct.unpack_from(layout, data, at) for at in range(0, len(data), size)]


def read_ztext_entries(directory, testament):
    """Every index entry of one testament ("ot" or "nt") as text, in order."""
    base = os.path.join(directory, testament)
    blocks = _records(_read(base + ".bzs"), 12, "<III", base + ".bzs")
    index = _records(_read(base + ".bzv"), 10, "<IIH", base + ".bzv")
    compressed = _read(base + ".bzz")
    cache = {}
    entries = []
    for number, (block, offset, length) in enumerate(index):
        if length == 0:
            entries.append("")
            continue
        if block not in cache:
            if block >= len(blocks):
                raise ValueError(f"{base}.bzv: entry {number} names block {block} of {len(blocks)}")
            start, size, expanded = blocks[block]
            text = zlib.decompress(compressed[start:start + size])
            if len(text) != expanded:
                raise ValueError(f"{base}.bzz: block {block} is {len(text)} bytes, not {expanded}")
            cache[block] = text
        raw = cache[block][offset:offset + length]
        if len(raw) != length:
            raise ValueError(f"{base}.bzv: entry {number} runs past its block")
        entries.append(raw.decode("utf-8"))
    return entries


def read_zld_entries(directory, name="dict"):
    """Every (key, text) of a dictionary, in the order of its index."""
    base = os.path.join(directory, name)
    keys = _records(_read(base + ".idx"), 8, "<II", base + ".idx")
    dat = _read(base + ".dat")
    blocks = _records(_read(base + ".zdx"), 8, "<II", base + ".zdx")
    zdt = _read(base + ".zdt")
    cache = {}
    entries = []
    for offset, length in keys:
        record = dat[offset:offset + length]
        key, _, rest = record.partition(b"\n")
        if len(rest) < 8:
            raise ValueError(f"{base}.dat: key {key!r} has no block and entry")
        block, entry = struct.unpack_from("<II", rest, 0)
        if block not in cache:
            start, size = blocks[block]
            text = zlib.decompress(zdt[start:start + size])
            (count,) = struct.unpack_from("<I", text, 0)
            cache[block] = (text, [struct.unpack_from("<II", text, 4 + 8 * i) for i in range(count)])
        text, table = cache[block]
        if entry >= len(table):
            raise ValueError(f"{base}.dat: key {key!r} names entry {entry} of {len(table)}")
        at, size = table[entry]
        body = text[at:at + size].rstrip(b"\0").decode("utf-8")
        entries.append((key.rstrip(b"\r").decode("utf-8"), body))
    return entries


def walk_ztext(directory, books, split_chapters=None, old_testament=39):
    """The module's entries by place: yields ("book", book, None, None, text),
    ("chapter", book, chapter, None, text) and ("verse", book, chapter, verse,
    text) in canonical order. `books` gives the order and verse counts;
    `split_chapters` maps (book code, chapter) to the module's own verse count
    where it differs from ours; the first `old_testament` books are in "ot".
    Any entry left over or missing is an error.
    """
    split_chapters = split_chapters or {}
    testaments = (("ot", books[:old_testament]), ("nt", books[old_testament:]))
    for testament, its_books in testaments:
        entries = read_ztext_entries(directory, testament)
        at = 2  # past the module's and the testament's headings
        for book in its_books:
            yield ("book", book, None, None, entries[at])
            at += 1
            for chapter, count in enumerate(book.verse_counts, 1):
                count = split_chapters.get((book.code, chapter), count)
                yield ("chapter", book, chapter, None, entries[at])
                at += 1
                for verse in range(1, count + 1):
                    if at >= len(entries):
                        raise ValueError(f"{testament}: the index ends before {book.code} {chapter}:{verse}")
                    yield ("verse", book, chapter, verse, entries[at])
                    at += 1
        if at != len(entries):
            raise ValueError(f"{testament}: {len(entries) - at} entries past the last verse")
