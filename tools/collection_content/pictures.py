"""Placeholder pictures of the hero roster and the deck editor: flat plates sized as the
screens lay them out, hero icons from the battle portraits, and card thumbnails."""

import os
import re

from PIL import Image, ImageDraw

from art import OUTLINE, canvas, mix, rgba, text_centered
from sheets import jpeg_bytes, png_bytes

PARCHMENT = (150, 118, 80)
WOOD = (98, 64, 40)
TAB = (70, 84, 120)
TAB_ON = (196, 150, 60)


def _plate(w, h, fill, text=None, size=24, radius=12, alpha=255):
    image, draw = canvas(w, h)
    draw.rounded_rectangle([1, 1, w - 2, h - 2], radius=radius, fill=rgba(fill, alpha), outline=OUTLINE, width=3)
    draw.rounded_rectangle([6, 6, w - 7, h - 7], radius=max(2, radius - 4),
                           outline=rgba(mix(fill, (255, 255, 255), 0.35)), width=2)
    if text:
        text_centered(draw, (w / 2, h / 2), text, size)
    return image


def _disc(d, fill, text=None, size=20):
    image, draw = canvas(d, d)
    draw.ellipse([1, 1, d - 2, d - 2], fill=rgba(fill), outline=OUTLINE, width=3)
    if text:
        text_centered(draw, (d / 2, d / 2), text, size)
    return image


def _hero_ids(resources):
    with open(os.path.join(resources, "data", "Hero.xml"), encoding="utf-8") as f:
        return [int(found) for found in re.findall(r'<hero id="(\d+)" [^>]*unit-type="0"', f.read())]


def _icon(resources, hero_id):
    """A framed 120 px icon of the battle portrait (tools/battle_content writes those)."""
    icon = _plate(120, 120, (60, 66, 84), radius=16)
    portrait = os.path.join(resources, "image", "Hero", "%d.png" % hero_id)
    if os.path.exists(portrait):
        with Image.open(portrait) as face:
            face = face.convert("RGBA")
            scale = 104 / max(face.size)
            face = face.resize((max(1, int(face.width * scale)), max(1, int(face.height * scale))))
            icon.alpha_composite(face, ((120 - face.width) // 2, (120 - face.height) // 2))
    else:
        text_centered(ImageDraw.Draw(icon), (60, 60), str(hero_id), 26)
    return icon


def _thumbnail(resources):
    art = os.path.join(resources, "image", "Cards", "SkillCard", "default.jpg")
    if os.path.exists(art):
        with Image.open(art) as picture:
            return picture.convert("RGB").resize((64, 64))
    return _plate(64, 64, PARCHMENT).convert("RGB")


def _frame(w, h):
    image = _plate(w, h, WOOD, radius=24, alpha=235)
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([18, 18, w - 19, h - 19], radius=16, fill=rgba(mix(WOOD, (0, 0, 0), 0.35), 235))
    return image


def _tile(w, h):
    image = _plate(w, h, (74, 62, 52), radius=14, alpha=240)
    draw = ImageDraw.Draw(image)
    draw.ellipse([12, 16, 142, 146], fill=rgba((40, 36, 32)), outline=OUTLINE, width=3)
    return image


def _divider(w):
    image, draw = canvas(w, 8)
    draw.rounded_rectangle([0, 1, w - 1, 6], radius=3, fill=rgba((220, 190, 120)), outline=OUTLINE)
    return image


def picture_files(resources):
    files = {}
    roster = "image/CharacterScreen/"
    files[roster + "BG_Frame_ref.png"] = png_bytes(_frame(1110, 590), 64)
    files[roster + "Characterbg_inactive.png"] = png_bytes(_tile(480, 163), 64)
    files[roster + "LEVELICON.png"] = png_bytes(_disc(56, (200, 150, 50)), 32)
    files[roster + "skill_empty.png"] = png_bytes(_plate(70, 70, (40, 40, 48), radius=8), 32)
    files[roster + "tag.png"] = png_bytes(_plate(202, 71, TAB), 32)
    files[roster + "tag_on.png"] = png_bytes(_plate(202, 71, TAB_ON), 32)
    files[roster + "divider.png"] = png_bytes(_divider(1000), 16)
    detail = "image/CharacterDetail/"
    files[detail + "BG_left.png"] = png_bytes(_plate(230, 590, (58, 48, 40), radius=18, alpha=235), 32)
    files[detail + "Tag.png"] = png_bytes(_plate(240, 62, TAB), 32)
    files[detail + "Tag_on.png"] = png_bytes(_plate(240, 62, TAB_ON), 32)
    files[detail + "flag.png"] = png_bytes(_plate(158, 111, (120, 40, 40), radius=10), 32)
    files[detail + "flag_on.png"] = png_bytes(_plate(158, 111, (200, 70, 60), radius=10), 32)
    files[detail + "levelup_icon.png"] = png_bytes(_disc(60, (90, 170, 90), "+", 34), 32)
    files[detail + "draw_icon.png"] = png_bytes(_disc(60, (90, 120, 200), "?", 30), 32)
    team = "image/EditTeam/"
    files[team + "characterchoose_bg.png"] = png_bytes(_plate(1300, 300, (58, 48, 40), radius=18, alpha=235), 32)
    files[team + "portrait_BG.png"] = png_bytes(_plate(240, 320, (40, 36, 48), radius=14, alpha=220), 32)
    files[team + "title_BG.png"] = png_bytes(_plate(520, 64, (120, 40, 40), radius=12), 32)
    files[team + "charactericon_on.png"] = png_bytes(_disc(30, (90, 190, 90), "+", 22), 32)
    files[team + "info.png"] = png_bytes(_disc(44, (90, 120, 200), "i", 28), 32)
    files[team + "button.png"] = png_bytes(_plate(124, 79, TAB), 32)
    files[team + "button_press.png"] = png_bytes(_plate(124, 79, TAB_ON), 32)
    # Every hero's icon, 1001's too (it is also the fallback icon: a disc there showed in the
    # team editor's first place).
    for hero_id in _hero_ids(resources):
        files["image/Hero/Pic/Icon/%d.png" % hero_id] = png_bytes(_icon(resources, hero_id), 128)
    files["image/Cards/SkillCardSmall/100101.jpg"] = jpeg_bytes(_thumbnail(resources), 80)
    return files
