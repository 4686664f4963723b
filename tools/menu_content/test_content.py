#!/usr/bin/python3
"""Every picture, sound, sheet, layout, data value and text key that the menu screens'
code names exists under Resources/: the code is read for the names it uses.

    tools/menu_content/test_content.py    exit 1 and list what is missing
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
RESOURCES = os.path.join(REPO, "Resources")
CODE = os.path.join(REPO, "Classes", "screens", "menu")
STRINGS = os.path.join(RESOURCES, "iPhone", "en", "text", "userInterface.strings")
# Code outside the menu screens whose texts this tool's block holds: the local notifications.
OTHER_SOURCES = [os.path.join(REPO, "Classes", "game", "GameLogicClock.cpp")]

# Upper-case literals that are not text keys: analytics names, settings, store words.
NOT_KEYS = {"TUTORIAL", "LOCALE_ID", "MUSIC_ON", "SOUND_ON", "CAMERA_ON", "DO_WANT_USE_GAME_CENTER",
            "SUPPORT_EMAIL", "SOCIAL_PAGE_URL", "YES", "NO", "OK"}
# Names completed at run time (a number or the card id) and checked by the tests instead.
PATTERNED = ("rank_icon_", "Draw_GoldCard", "Draw_GemCard", "CardFrames/card_frame", "Hero/Pic/", "Cards/SkillCard/")
ASSET = re.compile(r"\.(png|jpg|mp3|plist|xml|fnt|vsh|fsh)$")


def sources():
    for name in sorted(os.listdir(CODE)):
        if name.endswith(".cpp"):
            with open(os.path.join(CODE, name), encoding="utf-8") as f:
                yield name, f.read()
    for path in OTHER_SOURCES:
        with open(path, encoding="utf-8") as f:
            yield os.path.basename(path), f.read()


# Every locale of the game (cLocalization's table): a text shown outside the game has no English
# fallback there, so each of these bundles holds it.
LOCALES = ("en", "zh_Hant", "zh_Hans", "fr", "it", "de", "es", "ja", "ko", "th", "id", "pt", "ru", "tr", "ar")


def text_keys(path=STRINGS):
    keys = set()
    if not os.path.exists(path):
        return keys
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r'\s*"([^"]+)"\s*=', line)
            if m:
                keys.add(m.group(1))
    return keys


def locale_strings(locale):
    return os.path.join(RESOURCES, "iPhone", locale, "text", "userInterface.strings")


def notification_keys():
    """The texts the local notifications read, as the controller's code names them."""
    keys = set()
    for path in OTHER_SOURCES:
        with open(path, encoding="utf-8") as f:
            keys.update(re.findall(r'"(LOCAL_NOTIFICATION_[A-Z0-9_]+)"', f.read()))
    return keys


def exists(path):
    full = os.path.join(RESOURCES, path)
    if path.endswith(".pvr.ccz"):
        full = full[:-len(".pvr.ccz")] + ".png"
    return os.path.exists(full)


def layout_data():
    values = set()
    folder = os.path.join(RESOURCES, "layout")
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            values.update(re.findall(r'<data key="([^"]+)"', f.read()))
    return values


def main():
    missing = []
    keys = text_keys()
    data = layout_data()
    for name, code in sources():
        folders = dict(re.findall(r'constexpr const char\* (k\w*Folder) = "([^"]+)"', code))
        # path(folder, "file") with a literal or a named folder
        for folder, file in re.findall(r'path\(\s*("[^"]+"|k\w*Folder)\s*,\s*"([^"]+)"\s*\)', code):
            base = folder.strip('"') if folder.startswith('"') else folders.get(folder)
            if base is None:
                continue
            full = base + "/" + file
            if not any(p in full for p in PATTERNED) and not exists(full):
                missing.append("%s: file %s" % (name, full))
        for literal in re.findall(r'"([^"\\]*)"', code):
            if "/" in literal and ASSET.search(literal) and not literal.startswith("%") and "%" not in literal:
                if not any(p in literal for p in PATTERNED) and not exists(literal):
                    missing.append("%s: file %s" % (name, literal))
            if re.fullmatch(r"(UI|GAME|SELL|LGF|BATTLE|LEAGUE|SKILL|DROP|LOCAL_NOTIFICATION)_[A-Z0-9_]+|DROP_INFO", literal) and literal not in NOT_KEYS:
                if literal not in keys:
                    missing.append("%s: text key %s" % (name, literal))
        for key in re.findall(r'getData_\w+\("([^"]+)"', code):
            if key not in data:
                missing.append("%s: data value %s" % (name, key))
        for layout in re.findall(r'loadScene\("([^"]+)"\)', code):
            if not exists(layout):
                missing.append("%s: layout %s" % (name, layout))
        for sound in re.findall(r'playSound\("([^"/]+\.mp3)"', code):
            if not exists("audio/sfx/" + sound):
                missing.append("%s: sound audio/sfx/%s" % (name, sound))
        for music in re.findall(r'playMusic\("([^"]+\.mp3)"', code):
            if not exists("audio/bgm/" + music):
                missing.append("%s: music audio/bgm/%s" % (name, music))
    # The frames the chests and light rays play.
    for prefix, count in (("Draw_GoldCard", 4), ("Draw_GemCard", 6)):
        frames = ""
        for i in range(count):
            plist = "image/SkillUnlock/%s%d.plist" % (prefix, i)
            if not exists(plist):
                missing.append("sheet %s" % plist)
                continue
            with open(os.path.join(RESOURCES, plist), encoding="utf-8") as f:
                frames += f.read()
        for n in range(1, 18):
            if "%s_000%02d.png" % (prefix, n) not in frames:
                missing.append("frame %s_000%02d.png" % (prefix, n))
    for sheet, word in (("BgEfxGold", "gold"), ("BgEfxGem", "Gem"), ("BgEfxNewHero", "newCharacter")):
        with open(os.path.join(RESOURCES, "image/Draw/%s.plist" % sheet), encoding="utf-8") as f:
            frames = f.read()
        for n in range(15):
            if "Light Flare_%s_render_%02d.png" % (word, n) not in frames:
                missing.append("frame Light Flare_%s_render_%02d.png" % (word, n))
    for rank in (1, 2, 3):
        if not exists("image/BattlePrepare/LGF/rank_icon_%d.png" % rank):
            missing.append("medal %d" % rank)
    for slot in ("brown", "blue", "red"):
        if not exists("image/General_UI/CardFrames/card_frame_%s.png" % slot):
            missing.append("card frame %s" % slot)
    for fallback in ("image/Cards/SkillCard/default.jpg", "image/Hero/Pic/EventBG/1012.png",
                     "image/Hero/Pic/Full/1001.jpg", "image/Hero/Pic/Icon/1001.png"):
        if not exists(fallback):
            missing.append("fallback %s" % fallback)
    # The pictures and texts the sale-package offer names after each package's key.
    for key in texts.SALE_PACKAGE_KEYS:
        for picture in ("%s_banner.png", "%s_bg.png"):
            if not exists("image/StarterPackage/" + picture % key):
                missing.append("sale package picture " + picture % key)
        for text in ("%s_DISCOUNT", "%s_BANNER_TITLE", "%s_TITLE", "%s_DESC", "%s_DISCOUNT_NEWLINE"):
            if text % key not in keys:
                missing.append("sale package text " + text % key)
    notifications = notification_keys()
    if not notifications:
        missing.append("no local notification text found in the controller's code")
    for locale in LOCALES:
        found = text_keys(locale_strings(locale))
        for key in sorted(notifications - found):
            missing.append("%s: text key %s" % (locale, key))
    for line in missing:
        print(line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
