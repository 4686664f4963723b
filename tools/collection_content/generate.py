#!/usr/bin/python3
"""Writes the collection screens' content under Resources/: the roster's and the deck
editor's placeholder pictures and the English texts of their block in userInterface.strings.

    tools/collection_content/generate.py          rewrite the files that changed
    tools/collection_content/generate.py --check  exit 1 when a file differs from what this makes

The picture, sheet, font and sound helpers are tools/battle_content's.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(REPO, "tools", "battle_content"))
sys.path.insert(0, os.path.join(REPO, "tools", "content"))

try:
    import PIL  # noqa: F401
except ImportError:  # another python3 first on the PATH: Debian's has python3-pil
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("tools/collection_content needs python3-pil (bash scripts/setup)")

import pictures  # noqa: E402
import texts  # noqa: E402

RESOURCES = os.path.join(REPO, "Resources")
STRINGS = "iPhone/en/text/userInterface.strings"


def outputs():
    """Every generated file: path under Resources/ -> bytes, text, or a function of the old text."""
    files = {}
    for more in (pictures.picture_files(RESOURCES),):
        for path in more:
            if path in files:
                raise SystemExit("two generators write %s" % path)
        files.update(more)
    files[STRINGS] = texts.merge
    return files


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    stale = []
    for path, content in sorted(outputs().items()):
        full = os.path.join(RESOURCES, path)
        old = read(full)
        if callable(content):
            content = content(old.decode("utf-8") if old is not None else None)
        data = content.encode("utf-8") if isinstance(content, str) else content
        if old == data:
            continue
        stale.append(path)
        if not args.check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(data)
    if args.check and stale:
        print("out of date (run tools/collection_content/generate.py): %s" % ", ".join(stale[:10]))
        return 1
    if not args.check:
        print("%d files written" % len(stale))
    return 0


if __name__ == "__main__":
    sys.exit(main())
