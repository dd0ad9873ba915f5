#!/usr/bin/env python3
"""Whole-process cost of the worst single arguments found for a search and a
lookup, each at most 128 KiB (the largest argument Linux passes): processor
time (best of five runs) and peak resident memory of lumo_app, output into a
pipe that is read to its end. Goal: at most 50 ms and 64 MiB each. Measures
the file it is given as it is (not the installed form of the shell scripts):
tens of milliseconds of the argument's own work leave the form of the
program's file (at most about 2 ms) within the noise.

Usage: bench/worst_case.py [path/to/lumo_app]   (default build/lumo_app)
Exit status 1 when a shape misses a goal."""
import itertools
import os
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
]


def drain(child):
    size = 0
    while chunk := child.stdout.read(1 << 20):
        size += len(chunk)
    return size


def cpu_time(app, option, value):
    """Seconds of processor time (user and system) that lumo_app used: unlike
    wall time on a shared machine, this does not count other programs."""
    child = subprocess.Popen([app, option, value], stdout=subprocess.PIPE)
    size = drain(child)
    _, status, usage = os.wait4(child.pid, 0)
    return usage.ru_utime + usage.ru_stime, status, size


def peak_memory(app, option, value, rss_file):
    """MiB at the peak, by GNU time: a child forked from this Python process
    would count Python's own pages in its peak."""
    child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", rss_file, app, option, value],
                             stdout=subprocess.PIPE)
    drain(child)
    child.wait()
    with open(rss_file) as f:
        return int(f.read().split()[-1]) / 1024


def main():
    app = sys.argv[1] if len(sys.argv) > 1 else "build/lumo_app"
    if not os.access("/usr/bin/time", os.X_OK):
        subprocess.run(["apt-get", "install", "-y", "-qq", "time"], check=True)
    rss_file = tempfile.mkstemp()[1]
    missed = 0
    print(f"{'':7}{'shape':44}{'cpu ms':>8}{'MiB':>8}{'output':>11}")
    for kind, name, value in SHAPES:
        assert len(value.encode()) <= LIMIT, name
        option = "-s" if kind == "search" else "-l"
        runs = [cpu_time(app, option, value) for _ in range(5)]
        best = min(r[0] for r in runs) * 1000
        status = max(r[1] for r in runs)
        peak = peak_memory(app, option, value, rss_file)
        ok = best <= 50 and peak <= 64 and status == 0
        missed += not ok
        print(f"{kind:7}{name:44}{best:8.1f}{peak:8.1f}{runs[0][2]:11}{'' if ok else '  MISSED'}")
    os.unlink(rss_file)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
