#!/usr/bin/env bash
# Checks lumo_tables.json, the export of the tables that gen_docs writes for
# tools outside C++, against what lumo_app itself prints: the help's examples
# and book lines, the option spellings it accepts, and for every book the code
# and the last chapter that a lookup of "ABBREVIATION 0:1" prints (chapter 0 is
# the last, and the lookup prints its last verse); and the facts lumo_app does
# not print against what is known of the canon.
# Usage: tables_json_test.sh LUMO_TABLES_JSON LUMO_APP
set -euo pipefail
tables=$1 app=$2
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

LUMO_APP=$app python3 - "$tables" <<'PY'
import json, os, re, subprocess, sys

app = os.environ["LUMO_APP"]
failures = []

def check(ok, what):
    if not ok:
        failures.append(what)

def run(*args):
    return subprocess.run([app, *args], check=True, capture_output=True, text=True).stdout

with open(sys.argv[1], encoding="utf-8") as f:
    tables = json.load(f)
help_lines = run("--help").split("\n")

# Lines 21-22 of the help: the search string in a field of 34, then the result.
searches = [(e["search"], e["result"]) for e in tables["search_examples"]]
shown = [l for l in help_lines[20:22]]
check([s.ljust(34) + r for s, r in searches] == shown, f"search examples {searches} vs {shown}")

lookups = [(e["lookup"], e["purpose"]) for e in tables["lookup_examples"]]
shown = [m.groups() for m in (re.fullmatch(r'  - "([^"]*)" \((.*)\)', l) for l in help_lines) if m]
check(lookups == shown, f"lookup examples {lookups} vs {shown}")

books = tables["books"]
check([b["index"] for b in books] == list(range(1, 67)), "books are not indexed 1 to 66")
shown = [re.fullmatch(r"   ([^:]+): +(.*)", l).groups() for l in help_lines[39:105]]
listed = [(b["name"], ", ".join([b["abbreviation"], *b["aliases"]])) for b in books]
check(listed == shown, "books differ from the help's list: " +
      str([(a, b) for a, b in zip(listed, shown) if a != b][:3]))

# One lookup of every book's last chapter, by its abbreviation.
out = run("--lookup", "; ".join(b["abbreviation"] + " 0:1" for b in books))
last = [m.groups() for m in re.finditer(r"^(\S+) (\d+):\d+ ", out, re.M)]
expected = [(b["code"], str(b["chapter_count"])) for b in books]
check(last == expected, "codes or chapter counts differ: " +
      str([(a, b) for a, b in zip(expected, last) if a != b][:3]))
check(all(re.fullmatch(r"[1-3]?[A-Z][A-Za-z]+", b["osis"]) for b in books), "an OSIS code is malformed")
check(all(re.fullmatch(r"[1-3A-Z][A-Z]{2}", b["usfm"]) for b in books), "a USFM code is malformed")
for key in ("code", "osis", "usfm", "name"):
    check(len({b[key] for b in books}) == 66, f"two books share a {key}")
check([b["testament"] for b in books] == ["old"] * 39 + ["new"] * 27, "testaments")
check([b["name"] for b in books if b["heading"] != b["name"]] == ["Psalms"], "headings")
check([sum(b["verse_counts"]) for b in books][:1] == [1533] and
      sum(len(b["verse_counts"]) for b in books) == 1189 and
      all(len(b["verse_counts"]) == b["chapter_count"] for b in books), "verse counts")
check(tables["names"]["reference_status"][0] == "found", "names")

# Every spelling is an option, and takes the next argument as its value
# exactly when the table gives it one: otherwise that argument is reported.
for option in tables["options"]:
    for spelling in (option["short"], option["long"]):
        out = run(spelling, "zz")
        check("Unrecognized command line argument found: " + spelling not in out,
              f"{spelling} is not an option")
        reported = "Unrecognized command line argument found: zz" in out
        check(reported == (option["value"] is None), f"{spelling} takes a value: {not reported}")
    check(bool(option["summary"]), f"{option['long']} has no summary")
check(sorted(o["long"] for o in tables["options"]) ==
      sorted(set(re.findall(r"--[a-z]+", help_lines[1]))), "options differ from the help's usage line")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
PY
echo "lumo_tables.json: OK"
