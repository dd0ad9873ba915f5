"""The reviewed list of verses whose words differ from the module's.

One line per verse: the record's key, the module's words and ours at each
place they differ (joined by " | " when there are several), and the decision,
tab-separated, and why; the decisions are explained at the top of the file.
Lines starting with # are comments.
"""
DECISIONS = ("carry", "absent")


def describe(differences):
    module = " | ".join(d.module for d in differences)
    ours = " | ".join(d.ours for d in differences)
    return module, ours


def load_reviewed(path):
    reviewed = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 5 or fields[3] not in DECISIONS:
                raise SystemExit(f"{path}:{number}: expected key, module's words, ours, "
                                 f"a decision ({', '.join(DECISIONS)}) and why, tab-separated")
            reviewed[fields[0]] = tuple(fields[1:])
    return reviewed


def check_reviewed(reviewed, found):
    """What disagrees between the reviewed list and the differences found:
    a verse not reviewed, or a review that no longer describes its verse."""
    problems = []
    for key, differences in found.items():
        if all(d.joined for d in differences):
            continue
        module, ours = describe([d for d in differences if not d.joined])
        if key not in reviewed:
            problems.append(f"{key}\t{module}\t{ours}\t(not reviewed)")
        elif reviewed[key][:2] != (module, ours):
            problems.append(f"{key}: reviewed as {reviewed[key][:2]}, now {module!r} / {ours!r}")
    for key in reviewed:
        if key not in found or all(d.joined for d in found[key]):
            problems.append(f"{key}: reviewed, but its words no longer differ")
    return problems
