#!/usr/bin/python3
"""Rules of the battle content generator: how a card moves and which events its skill fires,
and that packed sheets keep their frames apart."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content  # noqa: E402
import sheets  # noqa: E402
import units  # noqa: E402


class CardMoves(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.cards = {card.card_id: card for unit in content.units() for card in unit.cards}

    def test_styles_and_events(self):
        cases = [
            # card, style, events of its skill (frame, name)
            (100101, "melee", [(1, "play-sound"), (2, "hit")]),  # physical on the nearest enemy
            (100201, "ranged", [(1, "play-sound"), (2, "shoot")]),  # has a projectile row
            (100206, "summon", [(1, "play-sound"), (2, "summon")]),
            (100102, "cast", [(1, "play-sound"), (2, "hit")]),  # a buff on itself
            (100308, "cast", [(0, "dim"), (1, "play-sound"), (2, "hit"), (2, "shake")]),  # five cost, every enemy
            (100803, "melee", [(0, "frenzy-rotate-begin"), (1, "play-sound"), (2, "hit")]),
            (100490, "melee", [(1, "play-sound"), (2, "hit")]),  # a counter card strikes back too
        ]
        for card_id, style, events in cases:
            card = self.cards[card_id]
            self.assertEqual(card.style, style, card_id)
            self.assertEqual([(f, n) for f, n, _ in units.skill_events(card)], events, card_id)

    def test_units_of_a_class_differ(self):
        looks = content.units()
        for group in ("basic", "rare", "dust"):
            heroes = [u for u in looks if u.hero and u.hero_class == group]
            self.assertEqual(len({u.body for u in heroes}), len(heroes), group)
            self.assertEqual(len({(u.body, u.accent, u.initials) for u in heroes}), len(heroes), group)
        self.assertEqual(len({u.unit_id for u in looks}), len(looks))


class Packing(unittest.TestCase):
    def test_frames_never_overlap_and_rows_stay_in_the_width(self):
        sizes = [(96, 128)] * 23 + [(300, 40), (1024, 10), (5, 5)] * 3
        places, (width, height) = sheets._layout(sizes)
        self.assertLessEqual(width, sheets.MAX_WIDTH)
        boxes = [(x, y, x + w, y + h) for (x, y), (w, h) in zip(places, sizes)]
        for i, a in enumerate(boxes):
            self.assertLessEqual(a[2], width)
            self.assertLessEqual(a[3], height)
            for b in boxes[i + 1:]:
                self.assertTrue(a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1], (a, b))

    def test_two_frames_of_one_name_are_refused(self):
        from PIL import Image
        frame = Image.new("RGBA", (4, 4))
        with self.assertRaises(ValueError):
            sheets.sheet("image/x.plist", [("a.png", frame), ("a.png", frame)])


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
