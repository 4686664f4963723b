#!/usr/bin/env python3
"""Every layout node and text key the battle entry screens' code reads exists in the
generated content: the code is read for the literal names it looks up, and the names it
reads through tables of its own are listed here.

    python3 tools/entry_content/test_content.py    exit 1 and list what is missing
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
RESOURCES = os.path.join(REPO, "Resources")
CODE = os.path.join(REPO, "Classes", "screens", "battle_entry")
STRINGS = os.path.join(RESOURCES, "iPhone", "en", "text", "userInterface.strings")
LAYOUTS = ["BattlePrepare.xml", "BattleMatchmaking.xml", "Adventure.xml", "AdventureMapPopup.xml", "BattleResult.xml"]

# Read through the code's own tables or built from a prefix and a number.
LISTED_NODES = [
    # the campaign popup's reward parts, which its hint lifts (cPVEMapPopupTutorial.cpp)
    "map-popup-reward-card", "map-popup-reward-mark", "map-popup-reward", "map-popup-checkbox", "map-popup-tick",
    "btnMapBattle",
    # the controls battle-prepare's hints lift, and the adventure hint's first slot
    "btnBattle", "btnEditTeam", "btnSlot-0",
    "btnTeam1", "btnTeam2", "btnTeam3", "btnCasual", "btnArena",
    # the plus buttons, answered by name (cBattlePrepare.cpp, cAdventurePrepare.cpp)
    "btnStaminaRefill", "btnMapStaminaRefill", "map-popup-stamina-timer", "mission-banner",
] + [
    # the result's hero slots and their pieces, named after the slot (cVictoryHeroes.cpp)
    "hero-slot-%d%s" % (k, piece) for k in range(5)
    for piece in ("", "-picture", "-portrait", "-stand", "-bar", "-level", "-levelup", "-levelup-arrow", "-gem",
                  "-card", "-card-text")
]
# Pictures the screens' popups show (the rate-the-game offer and its dust reward).
LISTED_PICTURES = [
    "image/RatePopUp/Rate_popup.png", "image/RatePopUp/button_no.png", "image/RatePopUp/button_no_push.png",
    "image/RatePopUp/button_shop.png", "image/RatePopUp/button_shop_Push.png", "image/General_UI/Group_150.png",
    # the league emblem's plate, flash glow and sheets (EntryWidgets.cpp, cVictoryLeague.cpp)
    "image/General_UI/LeagueIcon2/level_bg.png", "image/General_UI/LeagueIcon2/Levelup_number_bling_add.jpg",
] + ["image/General_UI/LeagueIcon2/Result_League_Icon_%d.plist" % n for n in range(8)] + [
    # the sounds the screens play (the result's league change and level-up, the search loop)
    "audio/sfx/" + sound for sound in ("League_Rise.mp3", "League_Drop.mp3", "League_Stars.mp3",
                                       "DrawCharacterUnlock.mp3", "Victory_lvlup.mp3",
                                       "mus_quellmoor_player_search_stg.mp3")
]
LISTED_KEYS = [
    "UI_BATTLE_PREPARE_TUT_NEXT_BATTLE", "UI_BATTLE_PREPARE_TUT_ADD_TEAM",
    "UI_ADVENTURE_TUT_REWARD_CARD", "UI_ADVENTURE_TUT_REWARD_CARD_2",
    # the rate-the-game popup's own text
    "UI_RATE_POPUP_RATE_GAME",
]
LOOKUP = re.compile(r'(?:tryGetNode|getNode|setLabelText|setNodeVisible|showNode|hideNode)\(\s*"([^"]+)"')
KEY = re.compile(r'"((?:UI|LGF|GAME|LEAGUE|LOCAL_NOTIFICATION)_[A-Z0-9_]+|YES|NO|OK|REWARD)"')
NAMED = re.compile(r'setName\(\s*"([^"]+)"')


def layout_names():
    names = set()
    for layout in LAYOUTS:
        with open(os.path.join(RESOURCES, "layout", layout), encoding="utf-8") as f:
            names.update(re.findall(r'\bname="([^"]+)"', f.read()))
    return names


# Texts every locale carries in its own words.
LOCALISED_KEYS = ["UI_RESULT_TAP_TO_CONTINUE"]


def text_keys(path=STRINGS):
    with open(path, encoding="utf-8") as f:
        return set(re.findall(r'^\s*"([^"]+)"\s*=', f.read(), re.M))


def main():
    nodes, keys = layout_names(), text_keys()
    missing = []
    made = set()
    code = {}
    for name in sorted(os.listdir(CODE)):
        if name.endswith(".cpp"):
            with open(os.path.join(CODE, name), encoding="utf-8") as f:
                code[name] = f.read()
            made.update(NAMED.findall(code[name]))
    for name, text in code.items():
        for node in LOOKUP.findall(text):
            # A name the code completes ("btnTeam" + digit) must start some node's name.
            if node in nodes or node in made or any(n.startswith(node) for n in nodes):
                continue
            missing.append("%s: node %s" % (name, node))
        for key in KEY.findall(text):
            if key not in keys:
                missing.append("%s: text key %s" % (name, key))
    missing += ["listed node %s" % node for node in LISTED_NODES if node not in nodes]
    missing += ["listed text key %s" % key for key in LISTED_KEYS if key not in keys]
    missing += ["listed picture %s" % picture for picture in LISTED_PICTURES
                if not os.path.exists(os.path.join(RESOURCES, picture))]
    for locale in sorted(os.listdir(os.path.join(RESOURCES, "iPhone"))):
        own = text_keys(os.path.join(RESOURCES, "iPhone", locale, "text", "userInterface.strings"))
        missing += ["%s: text key %s" % (locale, key) for key in LOCALISED_KEYS if key not in own]
    for line in missing:
        print(line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
