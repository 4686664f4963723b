"""Writes a generator's files under Resources/, or checks that they are what it makes.

Each generator hands over {path under Resources/: content}, where content is bytes, text, or a
function of the file's old text (None when it is missing) that answers the new text: that is how a
marked block of a shared text file is rewritten without touching the rest.
"""

import argparse
import os
import sys


def require_pil(generator):
    """Runs the generator again under Debian's python3 when the one on the PATH lacks PIL."""
    try:
        import PIL  # noqa: F401
    except ImportError:  # another python3 first on the PATH: Debian's has python3-pil
        if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        sys.exit("%s needs python3-pil (bash scripts/setup)" % generator)


def merged(parts):
    """One {path: content} of several parts; two parts writing one path is an error."""
    files = {}
    for more in parts:
        for path in more:
            if path in files:
                raise SystemExit("two generators write %s" % path)
        files.update(more)
    return files


def _read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def write_or_check(resources, outputs, generator):
    """The generator's command line: --check exits 1 when a file differs, else the files are written."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    stale = []
    for path, content in sorted(outputs.items()):
        full = os.path.join(resources, path)
        old = _read(full)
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
        print("out of date (run %s): %s" % (generator, ", ".join(stale[:10])))
        return 1
    if not args.check:
        print("%d files written" % len(stale))
    return 0
