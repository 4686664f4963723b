#!/usr/bin/python3
"""Writes the debug test screens' content under Resources/: the English "forDebug" texts, the
frame button picture and the sample battle files the battle test menu starts (its tutorial
battles play the tutorial stages of tools/battle_content).

    tools/debug_content/generate.py          rewrite the files that changed
    tools/debug_content/generate.py --check  exit 1 when a file differs from what this makes

The test screens are plain button grids placed by their code, so they have no layouts.
"""

import io
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tools", "content"))
RESOURCES = os.path.join(REPO, "Resources")

import generated_files  # noqa: E402

generated_files.require_pil("tools/debug_content")

from PIL import Image, ImageDraw  # noqa: E402

# The test hub's labels; the refill label takes the gem price of a full refill.
TEXTS = [
    ("DEBUG_MAIN_MENU", "Main Menu"),
    ("DEBUG_TEST_BATTLE_MENU", "Battle Menu"),
    ("DEBUG_TEST_HERO_MANAGEMENT", "Hero Management"),
    ("DEBUG_TEST_FRIEND_MANAGEMENT", "Friend Management"),
    ("DEBUG_TEST_DRAW_MENU", "Draw Menu"),
    ("DEBUG_TEST_DUST_SHOP", "Dust Shop"),
    ("DEBUG_TEST_IN_APP_PURCHASE", "In-App Purchase"),
    ("DEBUG_TEST_REFILL_ALL_STAMINA", "Refill All Stamina (-%d Gem)"),
    ("DEBUG_TEST_EDIT_PLAYER_DISPLAY_NAME", "Edit Display Name"),
    ("DEBUG_TEST_LOCATIZATION", "Localization"),
]


def strings_file():
    lines = ['/* forDebug texts: written by tools/debug_content/generate.py; other locales show the English text. */']
    for key, text in TEXTS:
        if '"' in text or "\n" in text or "/*" in text:
            raise SystemExit("%s: text cannot be stored in a .strings file" % key)
        lines.append('"%s" = "%s";' % (key, text))
    return "\n".join(lines) + "\n"


def frame_button():
    """The 105 x 91 plate of the back, recording and camera buttons."""
    image = Image.new("RGBA", (105, 91), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([2, 2, 102, 88], radius=14, fill=(52, 92, 150, 255), outline=(20, 30, 50, 255), width=3)
    draw.rounded_rectangle([8, 8, 96, 40], radius=10, fill=(86, 130, 196, 255))
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=True)
    return out.getvalue()


def unit(hero):
    cards = "".join('<card id="%d%02d" count="%d"/>' % (hero, slot, 2 if slot <= 2 else 1) for slot in range(1, 9))
    return '        <unit id="%d">%s</unit>' % (hero, cards)


def side(name, kind, heroes):
    rows = ['    <player name="%s" heros="%s" type="%s">' % (name, ",".join(map(str, heroes)), kind)]
    rows += [unit(hero) for hero in heroes]
    rows.append("    </player>")
    return rows


def battle(comment, first, second):
    rows = ['<?xml version="1.0" encoding="UTF-8"?>', "<!-- %s Decks of ten: the first two cards of each hero twice. -->"
            % comment, '<battle starting-mana="5">']
    rows += side(*first) + side(*second)
    rows.append("</battle>")
    return "\n".join(rows) + "\n"


def battle_files():
    files = {
        "data/SampleBattle_AI_VS_AI.xml": battle("Debug: two computer teams.", ("Blue", "ai_1lv", [1001, 1006, 1002]),
                                                 ("Red", "ai_random", [1003, 1018, 1010])),
        "data/SampleBattle_PVE.xml": battle("Debug practice: the tester against a novice team.",
                                            ("Tester", "local", [1004, 1005, 1023]), ("Novices", "ai_noob", [1017, 1022, 1009])),
        "data/SampleBattle_TestBed.xml": battle("Debug test bed: the tester second against a random team.",
                                                ("Tester", "local", [1001, 1006, 1002]), ("Random", "ai_random", [1003, 1018, 1010])),
        "data/SampleBattle_PVP.xml": battle("Debug friend battle: the tester against a one-level team.",
                                            ("Tester", "local", [1001, 1002, 1003]), ("Friend", "ai_1lv", [1004, 1005, 1006])),
    }
    for first in (1, 6, 11, 16):
        heroes = [1000 + n for n in range(first, first + 5)]
        files["data/Hero_%02d_%02d_vs_AI.xml" % (first, first + 4)] = battle(
            "Debug: heroes %d to %d against a one-level team." % (first, first + 4), ("Tester", "local", heroes),
            ("Computer", "ai_1lv", [1021, 1022, 1023]))
    return files


def outputs():
    files = {"iPhone/en/text/forDebug.strings": strings_file(), "image/BtnNoText.png": frame_button()}
    files.update(battle_files())
    return files


def main():
    return generated_files.write_or_check(RESOURCES, outputs(), "tools/debug_content/generate.py")


if __name__ == "__main__":
    sys.exit(main())
