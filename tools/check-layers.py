#!/usr/bin/env python3
"""Keeps the folders' dependencies running one way: a file includes only
from its own folder or an earlier one. Prints each wrong-way include and
exits 1 when there is one."""
import pathlib
import re
import sys

# Each folder and the folders it may include from (its own included).
ORDER = ["base", "pdf", "list", "win32", "inventory", "reports", "preview"]
ALLOWED = {name: set(ORDER[: i + 1]) for i, name in enumerate(ORDER)}
ALLOWED["console"] = set(ORDER) | {"console"}
ALLOWED["window"] = set(ORDER) | {"window", "res"}
ALLOWED["app"] = set(ORDER) | {"console", "window", "app", "res"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)/')


def wrong_way(top: pathlib.Path):
    for folder, allowed in ALLOWED.items():
        for path in sorted((top / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and match.group(1) not in allowed:
                    yield f"{path.relative_to(top)}:{number}: {folder}/ includes from {match.group(1)}/"


def main() -> int:
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = list(wrong_way(top))
    for problem in problems:
        print(problem)
    if problems:
        print("Folders include only from themselves and the folders before them:", file=sys.stderr)
        print("base < pdf < list < win32 < inventory < reports < preview < console, window < app", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
