"""Placeholder pictures of the deck editor's hero badges: the icon plate, the experience bar
and its level badge, the life badge and the name plate the hero's name grows on."""

from art import mix
from pictures import WOOD, _disc, _plate
from sheets import png_bytes

GOLD = (214, 170, 70)
GREEN = (96, 184, 88)


def picture_files():
    folder = "image/CharacterDetail/"
    return {
        folder + "charactericon_bg.png": png_bytes(_plate(134, 141, (60, 50, 70), radius=16), 32),
        folder + "expbar_back.png": png_bytes(_plate(180, 26, (40, 32, 26), radius=8), 16),
        folder + "expbar_on.png": png_bytes(_plate(172, 18, GREEN, radius=6), 16),
        folder + "expnumber_bg.png": png_bytes(_disc(50, GOLD), 32),
        folder + "life.png": png_bytes(_plate(72, 36, (180, 52, 52), radius=12), 32),
        folder + "Name.png": png_bytes(_plate(440, 56, mix(WOOD, (0, 0, 0), 0.2), radius=14), 32),
    }
