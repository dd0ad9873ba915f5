#!/usr/bin/env python3
"""Whole-process cost of the worst single arguments found for a search and a
lookup, each at most 128 KiB (the largest argument Linux passes), with the
cost of reading the request and the cost of its output told apart: a few
bytes can ask for gigabytes ("ge-re;" repeated asks for a whole Bible per 6
bytes), and the time to hand those to a reader says nothing of the parser.
Measures the files it is given as they are (not the installed form of the
shell scripts): tens of milliseconds of the argument's own work leave the
form of the program's file (at most about 2 ms) within the noise.

- counted: processor time of lumo_count_output, the same code up to the
  writer, which only counts the bytes it is handed. Goal: at most 50 ms.
- piped: processor time of lumo_app writing into a pipe that is read to its
  end; piped - counted is the cost of the output, which grows with its size
  and has no goal of its own.
- peak resident memory of lumo_app, output into a pipe. Goal: at most 64 MiB.

Times are the best of five runs (one run when the output passes 1 GiB).
Usage: bench/worst_case.py [path/to/lumo_app [path/to/lumo_count_output]]
(default build/lumo_app and build/bench/lumo_count_output).
Exit status 1 when a shape misses a goal."""
import itertools
import os
import random
import string
import subprocess
import sys
import tempfile

LIMIT = 131071  # bytes of one argument, without its terminating NUL


def fill(piece):
    return (piece * (LIMIT // len(piece) + 1))[:LIMIT]


def distinct_phrases():
    out = []
    for letters in itertools.product(string.ascii_lowercase, repeat=3):
        out.append("{" + "".join(letters) + "}")
    return "".join(out)[:LIMIT]


def distinct_words():
    words = (" ".join("".join(p) for p in itertools.product(string.ascii_lowercase, repeat=3)))
    return words[:LIMIT]


def random_letters():
    # Single-letter words: as many terms as the argument can hold, each one
    # looked up and most of them repeated.
    rng = random.Random(15)
    return " ".join(rng.choice(string.ascii_lowercase) for _ in range(LIMIT // 2 + 1))[:LIMIT]


def common_words():
    # Words that hold in many verses, longest first as the matcher orders them.
    return fill("the and of to in that he shall unto for his i a they be is him not ")


SHAPES = [
    ("search", "{} (every verse, for comparison)", "{}"),
    ("lookup", "Jn 3:16 (for comparison)", "Jn 3:16"),
    ("search", "unbalanced {b}{{{ repeated", fill("{b}{{{")),
    ("search", "nested {a{b}c}} repeated", fill("{a{b}c}}")),
    ("search", "65,535 empty phrases {}", fill("{}")),
    ("search", "distinct phrases {aaa}{aab}...", distinct_phrases()),
    ("search", "65,535 nested { then }", "{" * (LIMIT // 2) + "}" * (LIMIT // 2)),
    ("search", "only }", "}" * LIMIT),
    ("search", "60,000 words a a a", fill("a ")[:120000]),
    ("search", "65,536 random letters a k z ...", random_letters()),
    ("search", "distinct words aaa aab ...", distinct_words()),
    ("search", "common words repeated", common_words()),
    ("search", "one phrase of 60,000 words", "{" + fill("in ")[: LIMIT - 2] + "}"),
    ("search", "one term of 131,071 letters", "e" * LIMIT),
    ("search", "100,000+ semicolons", ";" * LIMIT),
    ("search", "digit run", "1" * LIMIT),
    ("lookup", "100,000+ semicolons", ";" * LIMIT),
    ("lookup", "digit run", "1" * LIMIT),
    ("lookup", "book and digit run", "gen " + "1" * (LIMIT - 4)),
    ("lookup", "verse digit run", "gen 1:" + "1" * (LIMIT - 6)),
    ("lookup", "60,000 words a a a", fill("a ")[:120000]),
    ("lookup", "spaces between book and chapter", "gen" + " " * (LIMIT - 4) + "1"),
    ("lookup", "dashes", "gen 1:1" + "-" * (LIMIT - 7)),
    ("lookup", "colons", "gen 1" + ":" * (LIMIT - 5)),
    ("lookup", "commas", "gen 1:1" + "," * (LIMIT - 7)),
    ("lookup", "verse list 1,1,1 (prints 65,000 verses)", "gen 1:" + fill("1,")[: LIMIT - 6]),
    ("lookup", "braces and brackets", fill("{[(")),
    ("lookup", "unknown books", fill("xyz 1:1;")),
    ("lookup", "ge-re; (a whole Bible per 6 bytes)", fill("ge-re;")),
]


GIB = 1 << 30


def drain(child):
    size = 0
    buffer = memoryview(bytearray(1 << 20))
    while n := child.stdout.readinto(buffer):
        size += n
    return size


def counted(counter, option, value):
    """Processor time (user and system, so that other programs on a shared
    machine do not count) and the bytes of output, of the request with its
    output counted only."""
    child = subprocess.Popen([counter, option, value], stdout=subprocess.PIPE)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    return usage.ru_utime + usage.ru_stime, status, int(out or 0)


def piped(app, option, value):
    child = subprocess.Popen([app, option, value], stdout=subprocess.PIPE)
    size = drain(child)
    _, status, usage = os.wait4(child.pid, 0)
    return usage.ru_utime + usage.ru_stime, status, size


def peak_memory(app, option, value, rss_file):
    """MiB at the peak, by GNU time: a child forked from this Python process
    would count Python's own pages in its peak. Through a pipe: writing to
    /dev/null would never touch the pages of the verses."""
    child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", rss_file, app, option, value],
                             stdout=subprocess.PIPE)
    drain(child)
    child.wait()
    with open(rss_file) as f:
        return int(f.read().split()[-1]) / 1024


def main():
    app = sys.argv[1] if len(sys.argv) > 1 else "build/lumo_app"
    counter = sys.argv[2] if len(sys.argv) > 2 else "build/bench/lumo_count_output"
    if not os.access("/usr/bin/time", os.X_OK):
        subprocess.run(["apt-get", "install", "-y", "-qq", "time"], check=True)
    rss_file = tempfile.mkstemp()[1]
    missed = 0
    print(f"load average {os.getloadavg()[0]:.2f}")
    print(f"{'':7}{'shape':44}{'counted':>9}{'piped':>10}{'output':>10}{'bytes':>13}{'MiB':>7}")
    print(f"{'':51}{'ms':>9}{'ms':>10}{'ms':>10}")
    for kind, name, value in SHAPES:
        assert len(value.encode()) <= LIMIT, name
        option = "-s" if kind == "search" else "-l"
        reads = [counted(counter, option, value) for _ in range(5)]
        read = min(r[0] for r in reads) * 1000
        size = reads[0][2]
        runs = [piped(app, option, value) for _ in range(1 if size > GIB else 5)]
        whole = min(r[0] for r in runs) * 1000
        status = max(r[1] for r in runs + reads)
        assert all(r[2] == size for r in runs + reads), name
        peak = peak_memory(app, option, value, rss_file)
        ok = read <= 50 and peak <= 64 and status == 0
        missed += not ok
        print(f"{kind:7}{name:44}{read:9.1f}{whole:10.1f}{whole - read:10.1f}{size:13}{peak:7.1f}"
              f"{'' if ok else '  MISSED'}")
    print(f"load average {os.getloadavg()[0]:.2f}")
    os.unlink(rss_file)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
