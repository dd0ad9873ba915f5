"""Writes small module files byte by byte from the layouts of the zText and
zLD formats, for the tests of the tools that read them."""
import os
import struct
import zlib


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def write_ztext(directory, testament, blocks_of_entries):
    """Each block is a list of entry texts, indexed in order."""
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


def write_zld(directory, entries, blocks):
    """entries: (key, text); blocks: lists of indices into entries."""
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
    os.makedirs(directory, exist_ok=True)
    for suffix, data in ((".idx", idx), (".dat", dat), (".zdx", zdx), (".zdt", zdt)):
        write(os.path.join(directory, "dict" + suffix), data)
