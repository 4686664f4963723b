#!/usr/bin/python3
"""The shipped battle content hangs together: every battle the game configuration names is
there and names real heroes; every animation's frames are in its sheet and every sheet's
picture holds its frames; every unit and card has its animation; projectiles, fonts, sounds
and background layouts name files that exist. Reads the committed files, not the generator."""

import os
import re
import struct
import sys
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(os.path.dirname(os.path.dirname(HERE)), "Resources")

PLAYER_TYPES = {"local", "online_local", "online_remote", "ai", "ai_noob", "ai_random", "ai_1lv", "ai_replay"}
UNIT_ACTIONS = (0, 21, 22, 23, 24, 25, 26, 27, 28)


def path(*parts):
    return os.path.join(RESOURCES, *parts)


def parse(*parts):
    if not os.path.exists(path(*parts)):
        raise AssertionError("missing file %s" % os.path.join(*parts))
    return ET.parse(path(*parts)).getroot()


def png_size(file_path):
    with open(file_path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError("%s is not a PNG" % file_path)
    return struct.unpack(">II", head[16:24])


def sheet_frames(plist):
    """Frame name -> (x, y, w, h) of a format-2 sheet, and its texture's path."""
    root = ET.parse(path("image", plist)).getroot()
    top = root.find("dict")
    entries = list(top)
    sections = {entries[i].text: entries[i + 1] for i in range(0, len(entries), 2)}
    frames = {}
    items = list(sections["frames"])
    for i in range(0, len(items), 2):
        fields = list(items[i + 1])
        values = {fields[j].text: fields[j + 1] for j in range(0, len(fields), 2)}
        frames[items[i].text] = tuple(int(n) for n in re.findall(r"-?\d+", values["frame"].text))
    meta = list(sections["metadata"])
    texture = {meta[j].text: meta[j + 1] for j in range(0, len(meta), 2)}["textureFileName"].text
    return frames, os.path.join(os.path.dirname(plist), texture)


def hero_sheet(unit_id):
    """The model's sheet path of a unit (its table of shared sheets, for the units we have)."""
    if unit_id in (9007, 9008):
        return "Hero/9007_9008/9007_9008.plist"
    return "Hero/%d/%d.plist" % (unit_id, unit_id)


class Content(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.heroes = {int(h.get("id")): h for h in parse("data", "Hero.xml").iter("hero")}
        cls.animations = {}  # id -> (plist, element)
        cls.sheets = {}
        loaded = []

        def load(name):
            if name in loaded:
                raise AssertionError("%s is included twice" % name)
            loaded.append(name)
            root = parse("data", name)
            for element in root.findall("file"):
                for animation in element.findall("animation"):
                    anim_id = int(animation.get("id"))
                    if anim_id in cls.animations:
                        raise AssertionError("animation %d defined twice" % anim_id)
                    cls.animations[anim_id] = (element.get("plist"), animation)
            for include in root.findall("include"):
                load(include.get("file"))

        load("Animation.xml")

    def sheet(self, plist):
        if plist not in self.sheets:
            self.sheets[plist] = sheet_frames(plist)
        return self.sheets[plist]

    def test_every_battle_the_configuration_names_exists_and_names_real_heroes(self):
        config = parse("data", "GameConfig.xml")
        stages = [b.get("file") for b in config.find("pve").iter("battle")]
        maps = [b.get("file") for b in config.find("pveMap").iter("battle")]
        self.assertTrue(stages and maps)
        for name in stages:
            enemy = parse("data", "stages", name).find("enemy")
            self.assertIsNotNone(enemy, name)
            self.check_heroes(name, enemy.get("heros"))
        for name in maps:
            players = parse("data", "pveMap", name).findall("player")
            self.assertEqual(len(players), 2, name)
            for player in players:
                self.assertIn(player.get("type"), PLAYER_TYPES, name)
                self.assertTrue(player.get("name"), name)
                self.check_heroes(name, player.get("heros"))
            self.assertEqual([p.get("type") == "local" for p in players].count(True), 1, name)

    def check_heroes(self, where, heros):
        ids = [int(entry.split(":")[0]) for entry in heros.split(",")]
        self.assertTrue(ids, where)
        for hero in ids:
            self.assertIn(hero, self.heroes, where)
        self.assertEqual(len(set(ids)), len(ids), where)

    def test_every_animation_plays_frames_its_sheet_holds(self):
        for anim_id, (plist, animation) in self.animations.items():
            frames, texture = self.sheet(plist)
            first, last = (int(n) for n in animation.get("range").split(","))
            step = int(animation.get("step", "1"))
            self.assertNotEqual(step, 0, anim_id)
            numbers = range(first, last + (1 if step > 0 else -1), step)
            self.assertTrue(numbers, anim_id)
            for n in numbers:
                self.assertIn(animation.get("pattern") % n, frames, "animation %d" % anim_id)
            for event in animation.findall("event"):
                self.assertLessEqual(int(event.get("frame")), len(numbers), "animation %d" % anim_id)
                if event.get("name") == "play-sound":
                    self.assertTrue(os.path.exists(path("audio", "sfx", event.get("args"))), event.get("args"))

    def test_every_sheet_picture_holds_its_frames(self):
        plists = sorted({plist for plist, _ in self.animations.values()} | {
            os.path.relpath(os.path.join(folder, name), path("image"))
            for folder, _, names in os.walk(path("image")) for name in names if name.endswith(".plist")})
        for plist in plists:
            frames, texture = self.sheet(plist)
            width, height = png_size(path("image", texture))
            for name, (x, y, w, h) in frames.items():
                self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height, "%s %s" % (plist, name))

    def test_every_unit_has_its_set_and_every_card_its_skill(self):
        for unit_id, hero in self.heroes.items():
            plist = hero_sheet(unit_id)
            frames, _ = self.sheet(plist)
            self.assertIn("%d_idle_01.png" % unit_id, frames)  # the killing blow's ghost uses it
            for action in UNIT_ACTIONS:
                anim = self.animations.get(unit_id * 100 + action)
                self.assertIsNotNone(anim, "unit %d action %d" % (unit_id, action))
                self.assertEqual(anim[0], plist)
            for card in filter(None, (hero.get("cards") or "").split(",")):
                self.assertIn(int(card), self.animations, "unit %d card %s" % (unit_id, card))
            for image in ("Hero/%d.png", "Hero/Mini/%d.png", "Cards/HeroCard/%d.png"):
                self.assertTrue(os.path.exists(path("image", image % unit_id)), image % unit_id)

    def test_the_screen_finds_the_animations_it_names(self):
        named = {animation.get("name"): animation for _, animation in self.animations.values()}
        for name in ("coin-drop", "coin-sword", "coin-shield", "timewatch", "timewatch_text", "timewatch_text_glow"):
            self.assertIn(name, named)
        coin_events = [e.get("name") for e in named["coin-drop"].findall("event")]
        self.assertIn("showResult", coin_events)  # turn 1 begins from it
        self.assertIn("showGlow", coin_events)
        for anim_id in list(range(2001, 2017)) + [2101, 400005, 400007, 1008032, 1008033, 1008034]:
            self.assertIn(anim_id, self.animations)
        frenzy = [e.get("name") for e in self.animations[100803][1].findall("event")]
        self.assertIn("frenzy-rotate-begin", frenzy)

    def test_projectiles_name_animations_and_sounds_that_exist(self):
        cards = {int(c.get("id")): c for c in parse("data", "Card.xml").iter("card")}
        rows = list(parse("data", "Projectile.xml").iter("projectile"))
        ranged = [int(r.get("id")) for r in rows if int(r.get("id")) > 1000]
        self.assertTrue(ranged)
        for row in rows:
            self.assertIn(int(row.get("animation-id")), self.animations, row.get("id"))
            for impact in row.get("impact-animation-id").split(","):
                self.assertIn(int(impact), self.animations, row.get("id"))
            self.assertTrue(os.path.exists(path("audio", "sfx", row.get("impact-sound"))), row.get("impact-sound"))
        for card in ranged:
            self.assertIn(card, cards)
            shoots = [e.get("name") for e in self.animations[card][1].findall("event")]
            self.assertIn("shoot", shoots, card)

    def test_skill_info_has_its_default_and_names_real_cards(self):
        root = parse("data", "SkillExtraInfo.xml")
        default = root.find("default")
        self.assertIsNotNone(default)
        self.assertEqual(len(default.get("trigger-offset").split(",")), 2)
        cards = {int(c.get("id")) for c in parse("data", "Card.xml").iter("card")}
        for info in root.iter("info"):
            self.assertIn(int(info.get("skill-id")), cards)

    def test_fonts_layouts_and_sounds_name_files_that_exist(self):
        for fnt in ("KingthingsOrgaica/42s.fnt", "PlantagenetCherokee/24s.fnt", "PlantagenetCherokee/26s.fnt",
                    "BreeSerifRegular/26.fnt"):
            with open(path("font", fnt), encoding="utf-8") as f:
                text = f.read()
            page = re.search(r'page id=0 file="([^"]+)"', text).group(1)
            width, height = png_size(path("font", os.path.dirname(fnt), page))
            for x, y, w, h in re.findall(r"char id=\d+ x=(\d+) y=(\d+) width=(\d+) height=(\d+)", text):
                self.assertLessEqual(int(x) + int(w), width, fnt)
                self.assertLessEqual(int(y) + int(h), height, fnt)
            for digit in "0123456789+-?":
                self.assertIn("char id=%d " % ord(digit), text, fnt)
        for index in range(1, 5):
            layout = parse("layout", "BG%02d.xml" % index)
            self.assertEqual(layout.get("name"), "BG%02d" % index)
            for element in layout.iter():
                for key in ("image", "plist"):
                    if element.get(key):
                        self.assertTrue(os.path.exists(path("image", element.get(key))), element.get(key))
        sounds = [os.path.join(folder, name) for folder, _, names in os.walk(path("audio")) for name in names]
        self.assertTrue(os.path.exists(path("audio", "bgm", "battle.mp3")))
        for sound in sounds:
            with open(sound, "rb") as f:
                head = f.read(2)
            self.assertTrue(sound.endswith(".mp3") and head[0] == 0xFF and head[1] & 0xE0 == 0xE0, sound)

    def test_the_tutorial_popups_find_the_pictures_they_name(self):
        # Read from the framework's tutorial widgets, so a picture named there later is checked too.
        code_path = os.path.join(os.path.dirname(RESOURCES), "Classes", "framework", "tutorial", "cTutorialWidgets.cpp")
        with open(code_path, encoding="utf-8") as f:
            named = re.findall(r'asset\("([^"]+)",\s*"([^"]+)"\)', f.read())
        self.assertIn(("image/Tutorial", "speechbubble_main.png"), named)
        for folder, name in named:
            png_size(path(folder, name))  # there, and a PNG


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
