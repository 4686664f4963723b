#!/usr/bin/python3
"""Writes the collection screens' content under Resources/: the roster's and the deck
editor's placeholder pictures, their button sounds and the English texts of their block in
userInterface.strings.

    tools/collection_content/generate.py          rewrite the files that changed
    tools/collection_content/generate.py --check  exit 1 when a file differs from what this makes

The picture, sheet, font and sound helpers are tools/battle_content's.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(REPO, "tools", "battle_content"))
sys.path.insert(0, os.path.join(REPO, "tools", "content"))

import generated_files  # noqa: E402

generated_files.require_pil("tools/collection_content")

import chat_pictures  # noqa: E402
import daily_pictures  # noqa: E402
import deck_trade  # noqa: E402
import deck_opening  # noqa: E402
import pictures  # noqa: E402
import screen_sounds  # noqa: E402
import friends  # noqa: E402
import texts  # noqa: E402

RESOURCES = os.path.join(REPO, "Resources")
texts.TEXTS.extend(friends.TEXTS)  # one block for the whole tool
STRINGS = "iPhone/en/text/userInterface.strings"


def outputs():
    """Every generated file: path under Resources/ -> bytes, text, or a function of the old text."""
    files = generated_files.merged((
        pictures.picture_files(RESOURCES), deck_trade.picture_files(), deck_trade.sound_files(),
        friends.picture_files(RESOURCES), daily_pictures.picture_files(RESOURCES),
        chat_pictures.picture_files(), deck_opening.picture_files(), screen_sounds.sound_files()))
    files[STRINGS] = texts.merge
    return files


def main():
    return generated_files.write_or_check(RESOURCES, outputs(), "tools/collection_content/generate.py")


if __name__ == "__main__":
    sys.exit(main())
