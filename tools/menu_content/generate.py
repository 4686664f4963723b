#!/usr/bin/python3
"""Writes the start-up, main menu and shop screens' content under Resources/: their layouts,
placeholder pictures, the discount bitmap font, the menu music and button sounds, and the
English texts of their block in userInterface.strings.

    tools/menu_content/generate.py          rewrite the files that changed
    tools/menu_content/generate.py --check  exit 1 when a file differs from what this makes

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

generated_files.require_pil("tools/menu_content")

import draw_pictures  # noqa: E402
import league_art  # noqa: E402
import layouts  # noqa: E402
import pictures  # noqa: E402
import sounds_menu  # noqa: E402
import texts  # noqa: E402

RESOURCES = os.path.join(REPO, "Resources")
STRINGS = "iPhone/en/text/userInterface.strings"


def outputs():
    """Every generated file: path under Resources/ -> bytes, text, or a function of the old text."""
    files = generated_files.merged((
        pictures.picture_files(), draw_pictures.draw_shop_files(), draw_pictures.gem_shop_files(),
        draw_pictures.dust_shop_files(), draw_pictures.option_files(), draw_pictures.rank_files(),
        league_art.league_animation_files(),
        draw_pictures.drop_info_files(), draw_pictures.sale_package_files(), pictures.font_files(),
        layouts.layout_files(), sounds_menu.sound_files()))
    files[STRINGS] = texts.merge
    files.update(texts.localised_merges())
    return files


def main():
    return generated_files.write_or_check(RESOURCES, outputs(), "tools/menu_content/generate.py")


if __name__ == "__main__":
    sys.exit(main())
