"""Placeholder drawing: the unit figures in every pose, and the small helpers the other
pictures share. Everything is flat shapes and text, legible on a screenshot."""

import math
from functools import lru_cache

from PIL import Image, ImageDraw, ImageFont

from content import STILL_TYPES

FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/"
BOLD = FONT_FOLDER + "DejaVuSans-Bold.ttf"
CONDENSED = FONT_FOLDER + "DejaVuSansCondensed-Bold.ttf"

UNIT_SIZE = (96, 128)
FOOT_Y = 118  # feet line of a unit frame; the animations anchor there
OUTLINE = (24, 20, 28, 255)

SKILL_FLASH = {
    "physical": (255, 240, 200), "magical": (150, 120, 255), "poison": (120, 230, 80), "spell": (120, 220, 255),
    "summon": (255, 220, 90), "special": (255, 170, 80),
}


@lru_cache(maxsize=None)
def font(size, path=BOLD):
    return ImageFont.truetype(path, size)


def rgba(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a[:3], b[:3]))


def canvas(w, h):
    """A clear picture and the pen that draws on it."""
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def pressed(image):
    """A button's pressed face: the released one a quarter darker."""
    return Image.eval(image, lambda v: int(v * 0.75)).convert("RGBA")


def text_centered(draw, xy, text, size, fill=(255, 255, 255), stroke=2, path=BOLD):
    draw.text(xy, text, font=font(size, path), fill=rgba(fill), anchor="mm", stroke_width=stroke,
              stroke_fill=OUTLINE)


@lru_cache(maxsize=None)
def _text_stamp(text, size, fill, stroke, path):
    face = font(size, path)
    left, top, right, bottom = face.getbbox(text, stroke_width=stroke, anchor="mm")
    stamp = Image.new("RGBA", (max(right - left, 1), max(bottom - top, 1)), (0, 0, 0, 0))
    ImageDraw.Draw(stamp).text((-left, -top), text, font=face, fill=rgba(fill), anchor="mm", stroke_width=stroke,
                               stroke_fill=OUTLINE)
    return stamp, left, top


def stamp_text(image, xy, text, size, fill=(255, 255, 255), stroke=2, path=BOLD):
    """text_centered for texts drawn many times: rendered once, then pasted."""
    stamp, left, top = _text_stamp(text, size, tuple(fill), stroke, path)
    image.alpha_composite(stamp, (int(round(xy[0] + left)), int(round(xy[1] + top))))


def radial(size, colour, inner_alpha=255, power=1.6):
    """A soft round glow."""
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    pixels = image.load()
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c) / c
            if d < 1:
                pixels[x, y] = rgba(colour, int(inner_alpha * (1 - d) ** power))
    return image


def star(cx, cy, outer, inner):
    """The corners of a five-pointed star, point up."""
    return [(cx + (outer if i % 2 == 0 else inner) * math.cos(-math.pi / 2 + math.pi * i / 5),
             cy + (outer if i % 2 == 0 else inner) * math.sin(-math.pi / 2 + math.pi * i / 5)) for i in range(10)]


# ---------------------------------------------------------------------------- units


class Pose:
    """One frame of a unit: how far it bobs, leans and swings, and what glows around it."""

    def __init__(self, label, bob=0, lean=0, arm=0, step=0, tint=None, tint_amount=0.0, alpha=255, scale=1.0,
                 effect=None, effect_colour=(255, 255, 255), spin=0, squash=1.0):
        self.label, self.bob, self.lean, self.arm, self.step = label, bob, lean, arm, step
        self.tint, self.tint_amount, self.alpha, self.scale = tint, tint_amount, alpha, scale
        self.effect, self.effect_colour, self.spin, self.squash = effect, effect_colour, spin, squash


def _weapon(draw, unit, hand, arm):
    """The unit's weapon by its row: front a sword, middle a spear, back a staff with an orb."""
    angle = math.radians(-60 + arm)
    hx, hy = hand
    if unit.position == 1:
        length = 38
        tip = (hx + length * math.cos(angle), hy + length * math.sin(angle))
        draw.line([hand, tip], fill=(225, 228, 236, 255), width=5)
        draw.line([hand, tip], fill=OUTLINE, width=1)
        guard = math.radians(math.degrees(angle) + 90)
        draw.line([(hx + 7 * math.cos(guard), hy + 7 * math.sin(guard)),
                   (hx - 7 * math.cos(guard), hy - 7 * math.sin(guard))], fill=rgba(unit.accent), width=4)
    elif unit.position == 2:
        length = 46
        tip = (hx + length * math.cos(angle), hy + length * math.sin(angle))
        tail = (hx - 14 * math.cos(angle), hy - 14 * math.sin(angle))
        draw.line([tail, tip], fill=(150, 110, 70, 255), width=4)
        draw.polygon([tip, (tip[0] - 8 * math.cos(angle - 0.4), tip[1] - 8 * math.sin(angle - 0.4)),
                      (tip[0] - 8 * math.cos(angle + 0.4), tip[1] - 8 * math.sin(angle + 0.4))],
                     fill=(230, 230, 240, 255), outline=OUTLINE)
    else:
        length = 40
        top = (hx + length * math.cos(angle - 0.5), hy + length * math.sin(angle - 0.5))
        draw.line([(hx, hy + 10), top], fill=(120, 80, 50, 255), width=4)
        draw.ellipse([top[0] - 7, top[1] - 7, top[0] + 7, top[1] + 7], fill=rgba(unit.accent), outline=OUTLINE,
                     width=2)


def _humanoid(layer, draw, unit, pose, writing):
    cx, foot = 48, FOOT_Y + pose.bob
    body = rgba(unit.body)
    skin = (236, 200, 160, 255)
    # legs, apart by the step
    for side in (-1, 1):
        x = cx + side * (6 + pose.step * side)
        draw.rectangle([x - 5, foot - 30, x + 5, foot], fill=mix(unit.body, (30, 30, 30), 0.45) + (255,),
                       outline=OUTLINE)
    # torso with the initials
    draw.rounded_rectangle([cx - 21, foot - 76, cx + 21, foot - 28], radius=8, fill=body, outline=OUTLINE,
                           width=2)
    draw.rectangle([cx - 21, foot - 40, cx + 21, foot - 33], fill=rgba(unit.accent), outline=OUTLINE)
    if writing:
        stamp_text(layer, (cx, foot - 56), unit.initials, 19)
    # head and a band of the accent colour
    draw.ellipse([cx - 13, foot - 104, cx + 13, foot - 78], fill=skin, outline=OUTLINE, width=2)
    draw.rectangle([cx - 13, foot - 98, cx + 13, foot - 93], fill=rgba(unit.accent))
    draw.ellipse([cx + 3, foot - 92, cx + 7, foot - 88], fill=OUTLINE)  # the eye shows which way it faces
    # arm and weapon
    hand = (cx + 20, foot - 58)
    draw.line([(cx + 12, foot - 70), hand], fill=body, width=8)
    _weapon(draw, unit, hand, pose.arm)


def _creature(layer, draw, unit, pose, writing):
    cx, foot = 48, FOOT_Y + pose.bob
    body = rgba(unit.body)
    top = foot - 70 - pose.step
    draw.ellipse([cx - 30, top, cx + 30, foot], fill=body, outline=OUTLINE, width=2)
    draw.ellipse([cx - 30, foot - 26, cx + 30, foot], fill=rgba(unit.accent, 160))
    for ex in (cx + 4, cx + 18):
        draw.ellipse([ex - 5, top + 14, ex + 5, top + 24], fill=(255, 255, 255, 255), outline=OUTLINE)
        draw.ellipse([ex - 1 + pose.arm // 20, top + 17, ex + 3 + pose.arm // 20, top + 21], fill=OUTLINE)
    if writing:
        stamp_text(layer, (cx - 4, foot - 30), unit.initials, 18)


def _still(layer, draw, unit, pose, writing):
    """Totems, traps and the fallen hero's marker stand still."""
    cx, foot = 48, FOOT_Y
    body = rgba(unit.body)
    if unit.unit_id == 9999:
        draw.rounded_rectangle([cx - 22, foot - 70, cx + 22, foot], radius=18, fill=(150, 150, 160, 255),
                               outline=OUTLINE, width=2)
        draw.line([(cx, foot - 58), (cx, foot - 30)], fill=OUTLINE, width=4)
        draw.line([(cx - 10, foot - 48), (cx + 10, foot - 48)], fill=OUTLINE, width=4)
    elif unit.unit_type == 3:  # trap
        points = []
        for i in range(12):
            r = 34 if i % 2 == 0 else 18
            a = math.pi * i / 6
            points.append((cx + r * math.cos(a), foot - 16 + 12 * math.sin(a)))
        draw.polygon(points, fill=body, outline=OUTLINE)
    else:
        draw.rectangle([cx - 16, foot - 88, cx + 16, foot], fill=body, outline=OUTLINE, width=2)
        draw.polygon([(cx - 24, foot - 88), (cx + 24, foot - 88), (cx, foot - 108)], fill=rgba(unit.accent),
                     outline=OUTLINE)
    if writing:
        stamp_text(layer, (cx, foot - 40), unit.initials, 18)


def _effect(draw, pose):
    colour = pose.effect_colour
    if pose.effect == "slash":
        draw.arc([40, 24, 96, 96], -80, 60, fill=rgba(colour, 230), width=7)
    elif pose.effect == "orb":
        draw.ellipse([70, 48, 92, 70], fill=rgba(colour, 230), outline=rgba((255, 255, 255), 255), width=2)
    elif pose.effect == "ring":
        draw.ellipse([6, 14, 90, 122], outline=rgba(colour, 220), width=5)
    elif pose.effect == "circle":
        draw.ellipse([8, FOOT_Y - 14, 88, FOOT_Y + 8], outline=rgba(colour, 230), width=4)
    elif pose.effect == "speed":
        for y in (40, 60, 80, 100):
            draw.line([(2, y), (22, y)], fill=rgba(colour, 200), width=3)
    elif pose.effect == "star":
        draw.polygon(star(80, 18, 11, 5), fill=rgba(colour), outline=OUTLINE)


def unit_frame(unit, pose, writing=True):
    """One frame of a unit, facing right, feet on FOOT_Y. The frames of a unit's sheet are
    drawn without writing (`writing` false): the side facing left shows them mirrored, so
    the unit's name tag (`unit_tag`) is a picture of its own that is never turned."""
    size = UNIT_SIZE
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    if pose.effect in ("ring", "circle", "speed"):
        _effect(draw, pose)
    if unit.unit_type in STILL_TYPES:
        _still(layer, draw, unit, pose, writing)
    elif unit.hero:
        _humanoid(layer, draw, unit, pose, writing)
    else:
        _creature(layer, draw, unit, pose, writing)
    if pose.effect in ("slash", "orb", "star"):
        _effect(draw, pose)
    if pose.tint is not None and pose.tint_amount > 0:
        overlay = Image.new("RGBA", size, rgba(pose.tint))
        mask = layer.getchannel("A").point(lambda a: int(a * pose.tint_amount))
        layer.paste(overlay, (0, 0), mask)
    if pose.scale != 1.0 or pose.squash != 1.0:
        # shrink towards the feet, so the unit keeps standing where it stood
        w, h = int(size[0] * pose.scale), int(size[1] * pose.scale * pose.squash)
        small = layer.resize((max(w, 1), max(h, 1)), Image.Resampling.BILINEAR)
        layer = Image.new("RGBA", size, (0, 0, 0, 0))
        layer.paste(small, ((size[0] - small.size[0]) // 2, FOOT_Y - int(FOOT_Y * pose.scale * pose.squash)))
    angle = pose.lean + pose.spin
    if angle:
        layer = layer.rotate(-angle, resample=Image.Resampling.BICUBIC, center=(48, FOOT_Y))
    if pose.alpha < 255:
        layer.putalpha(layer.getchannel("A").point(lambda a: a * pose.alpha // 255))
    if writing:
        # the id and the action under the feet, never rotated, so every frame says what it is
        stamp_text(layer, (48, 6), pose.label, 9, fill=(255, 255, 200), stroke=2, path=CONDENSED)
        stamp_text(layer, (48, FOOT_Y + 4), str(unit.unit_id), 10, stroke=2, path=CONDENSED)
    return layer


TAG_SIZE = (80, 20)


def unit_tag(unit):
    """The unit's name tag, its initials and id on a plate of its body colour: shown under
    its feet by the unit widget, upright whichever way the unit faces."""
    image, draw = canvas(*TAG_SIZE)
    draw.rounded_rectangle([0, 0, TAG_SIZE[0] - 1, TAG_SIZE[1] - 1], radius=6,
                           fill=rgba(mix(unit.body, (20, 20, 24), 0.45), 230), outline=OUTLINE, width=1)
    stamp_text(image, (22, 10), unit.initials, 13)
    stamp_text(image, (57, 10), str(unit.unit_id), 11, fill=(255, 255, 200), path=CONDENSED)
    return image
