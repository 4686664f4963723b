"""The league emblem's moving parts, shared by battle-prepare's badge, the result screen's league
page and the leaderboard: the plate under the tier numeral, each type's star strip and star
glow, the number flash, its glow and the firework of a league change. The sheets are
Result_League_Icon_0 to 7 beside the emblems in image/General_UI/LeagueIcon2."""

import math

from PIL import Image, ImageDraw

from art import OUTLINE, canvas, radial, rgba, star
from sheets import jpeg_bytes, png_bytes, sheet

FOLDER = "image/General_UI/LeagueIcon2/"
TYPES = 6
STRIP_W, STRIP_H = 200, 44
STAR_LIT = (255, 214, 70)
STAR_DIM = (70, 60, 50)
FIREWORK_FRAMES = 9
FLASH_FRAMES = 5


def _star_x(index, count):
    return STRIP_W / 2 + (index - (count - 1) / 2) * 32


def _strip(count, frame):
    """Frame k of a type's strip of `count` stars: (k - 1) // 2 stars lit, the next half lit on even k,
    so the last frame (2 x count + 1) shows every star the type holds."""
    image, draw = canvas(STRIP_W, STRIP_H)
    lit = (frame - 1) // 2
    for k in range(count):
        colour = STAR_LIT if k < lit else STAR_DIM
        size = 14
        if k == lit and frame % 2 == 0:
            colour, size = (200, 160, 60), 12
        draw.polygon(star(_star_x(k, count), STRIP_H / 2, size, size * 0.45), fill=rgba(colour), outline=OUTLINE)
    return image


def _star_glow(count, frame):
    """A glow passing over the stars, one star every two frames."""
    image, _ = canvas(STRIP_W, STRIP_H)
    glow = radial(40, (255, 240, 170), 230 if frame % 2 else 150)
    k = min((frame - 1) // 2, count - 1)
    image.alpha_composite(glow, (int(_star_x(k, count)) - 20, STRIP_H // 2 - 20))
    return image


def _flash(frame):
    """A white-gold burst that swells over the five frames."""
    image, draw = canvas(140, 90)
    grow = frame / FLASH_FRAMES
    image.alpha_composite(radial(int(60 + 30 * grow), (255, 236, 160), 255), (int(70 - 30 - 15 * grow), 0))
    for k in range(8):
        a = math.pi * k / 4
        r = 20 + 24 * grow
        draw.line([(70, 45), (70 + r * math.cos(a), 45 + r * 0.6 * math.sin(a))], fill=rgba((255, 250, 220)), width=3)
    return image


def _firework(frame):
    """Sparks flying out from the middle and fading."""
    image, draw = canvas(300, 300)
    part = frame / FIREWORK_FRAMES
    alpha = int(255 * (1 - part * 0.7))
    for k in range(16):
        a = 2 * math.pi * k / 16
        r = 30 + 110 * part
        x, y = 150 + r * math.cos(a), 150 + r * math.sin(a)
        colour = (255, 200, 80) if k % 2 else (255, 120, 180)
        draw.ellipse([x - 6, y - 6, x + 6, y + 6], fill=rgba(colour, alpha))
        tail = r - 18
        draw.line([(150 + tail * math.cos(a), 150 + tail * math.sin(a)), (x, y)], fill=rgba(colour, alpha // 2), width=3)
    return image


def league_animation_files():
    files = {}
    plate, draw = canvas(96, 48)
    draw.rounded_rectangle([0, 0, 95, 47], radius=14, fill=rgba((40, 30, 24), 230), outline=OUTLINE, width=2)
    files[FOLDER + "level_bg.png"] = png_bytes(plate, 16)
    # Additive: black adds nothing, so the glow is drawn on black.
    bling = Image.new("RGB", (160, 100), (0, 0, 0))
    bling.paste(radial(100, (255, 230, 150), 255), (30, 0), radial(100, (255, 230, 150), 255))
    files[FOLDER + "Levelup_number_bling_add.jpg"] = jpeg_bytes(bling)
    sheets = [
        [("Firework_add__0%02d.png" % n, _firework(n)) for n in range(1, FIREWORK_FRAMES + 1)],
        [("levelup_number_000%02d.png" % n, _flash(n)) for n in range(1, FLASH_FRAMES + 1)],
    ]
    for t in range(1, TYPES + 1):
        sheets.append([("%dstar_000%02d.png" % (t, n), _strip(t, n)) for n in range(1, 2 * t + 2)] +
                      [("%dstar_glow_000%02d.png" % (t, n), _star_glow(t, n)) for n in range(1, 2 * t + 1)])
    for index, frames in enumerate(sheets):
        files.update(sheet(FOLDER + "Result_League_Icon_%d.plist" % index, frames, colours=64))
    return files
