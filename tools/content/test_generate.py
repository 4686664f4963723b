"""Tests of the content generator's own rules: the hand-written part of a bundle survives,
and descriptions are filled from the table or refused when they cannot be."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generate  # noqa: E402
from schema import ARMOR, PHYSICAL, C, G, dmg, st  # noqa: E402

BLOCK = generate.BLOCK_BEGIN + '\n"A" = "generated";\n' + generate.BLOCK_END + "\n"


class MergeBlock(unittest.TestCase):
    def test_cases(self):
        cases = [
            # existing file, expected result
            (None, BLOCK),
            ('"UI_OK" = "OK";\n', '"UI_OK" = "OK";\n' + BLOCK),
            ('"UI_OK" = "OK";', '"UI_OK" = "OK";\n' + BLOCK),
            ('"X" = "1";\n' + generate.BLOCK_BEGIN + '\n"OLD" = "old";\n' + generate.BLOCK_END + '\n"Y" = "2";\n',
             '"X" = "1";\n' + BLOCK + '"Y" = "2";\n'),
        ]
        for existing, expected in cases:
            self.assertEqual(generate.merge_block(existing, BLOCK), expected)

    def test_merging_twice_changes_nothing(self):
        once = generate.merge_block('"X" = "1";\n', BLOCK)
        self.assertEqual(generate.merge_block(once, BLOCK), once)


class Describe(unittest.TestCase):
    def card(self, desc, *actions):
        card = C(1, "Test", 1, "physical", desc, *actions)
        card.card_id = 424201
        return card

    def test_table_placeholders_are_filled(self):
        card = self.card("Hit [d0] and [d1] times [l0], armor [p2.0] for [t2].",
                         G(dmg(PHYSICAL, 3, "self"), dmg(PHYSICAL, 5, "self"), st(ARMOR, 2, "self", p=-4), loop=2))
        self.assertEqual(generate.describe(card), "Hit 3 and 5 times 2, armor 4 for 2.")

    def test_runtime_placeholders_are_kept_when_the_card_can_fill_them(self):
        card = self.card("Deal {dmg}, gain {param1}.", G(dmg(PHYSICAL, 3, "self"), st(ARMOR, 2, "self", p=1)))
        self.assertEqual(generate.describe(card), "Deal {dmg}, gain {param1}.")

    def test_unfillable_placeholders_are_refused(self):
        refused = [
            self.card("{param2}", st(ARMOR, 2, "self", p=1)),
            self.card("{dmg}", st(ARMOR, 2, "self", p=1)),
            self.card("[d3]", dmg(PHYSICAL, 1, "self")),
            self.card("[p0.1]", dmg(PHYSICAL, 1, "self", p=1)),
            self.card("a line\nbreak", dmg(PHYSICAL, 1, "self")),
            self.card("ends with a quote\"", dmg(PHYSICAL, 1, "self")),
        ]
        for card in refused:
            with self.assertRaises(generate.ContentError, msg=card.desc):
                generate.describe(card)


if __name__ == "__main__":
    unittest.main()
