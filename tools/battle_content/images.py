"""Loose pictures of the battle: cards and their frames, the stage's marks, portraits, the
versus popup, the layout's interface pieces and the backgrounds."""

import math

from PIL import Image, ImageDraw

from art import OUTLINE, Pose, mix, radial, rgba, star, text_centered, unit_frame
from content import CLASS_COLOURS, CLASS_FRAME
from sheets import jpeg_bytes, png_bytes, sheet

ROW_COLOURS = {"frontrow": (196, 72, 60), "midrow": (72, 156, 80), "backrow": (70, 108, 200)}


def _canvas(w, h):
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def _plate(w, h, fill, radius=8, outline=OUTLINE, width=2):
    image, draw = _canvas(w, h)
    draw.rounded_rectangle([0, 0, w - 1, h - 1], radius=radius, fill=rgba(fill), outline=outline, width=width)
    return image


def _frame(w, h, colour, border):
    """A card frame: a coloured border around a clear window."""
    image, draw = _canvas(w, h)
    draw.rounded_rectangle([0, 0, w - 1, h - 1], radius=10, fill=rgba(colour), outline=OUTLINE, width=2)
    draw.rounded_rectangle([border, border, w - 1 - border, h - 1 - border], radius=6, fill=(0, 0, 0, 0),
                           outline=rgba(mix(colour, (255, 255, 255), 0.45)), width=2)
    return image


# ---------------------------------------------------------------------------- cards


def card_files(units):
    files = {}
    for cls, name in CLASS_FRAME.items():
        colour = CLASS_COLOURS[cls]
        files["image/General_UI/CardFrames/small_card_frame_%s.png" % name] = png_bytes(_frame(120, 150, colour, 7), 64)
        files["image/General_UI/CardFrames/card_frame_%s.png" % name] = png_bytes(_frame(240, 320, colour, 12), 64)
        for stars in (0, 3):
            top = _plate(240, 64, mix(colour, (0, 0, 0), 0.2), radius=14)
            draw = ImageDraw.Draw(top)
            for k in range(stars):
                # along the plate's lower edge, clear of the name in its middle
                draw.polygon(star(120 + (k - 1) * 26, 54, 9, 4), fill=(255, 220, 60, 255), outline=OUTLINE)
            suffix = "3s_" if stars else ""
            files["image/General_UI/CardFrames/card_frame_top_%s%s.png" % (suffix, name)] = png_bytes(top, 64)
    mask, draw = _canvas(100, 118)
    draw.rounded_rectangle([0, 0, 99, 117], radius=10, fill=(255, 255, 255, 255))
    files["image/Battle/skill_card_image_mask.png"] = png_bytes(mask, 4)
    files["image/General_UI/skill_card_image_mask.png"] = png_bytes(mask.resize((200, 236)), 4)
    # one art for every card: the card shows its localized name over it
    art = Image.new("RGB", (120, 140), (40, 44, 60))
    draw = ImageDraw.Draw(art)
    for y in range(140):
        draw.line([(0, y), (119, y)], fill=mix((70, 60, 90), (24, 28, 40), y / 139))
    draw.ellipse([30, 30, 90, 90], outline=(120, 110, 150), width=4)
    draw.line([(60, 24), (60, 96)], fill=(120, 110, 150), width=3)
    files["image/Cards/SkillCard/default.jpg"] = jpeg_bytes(art)
    panel = _plate(56, 30, (150, 40, 36), radius=8)
    files["image/Battle/card_frame3.png"] = png_bytes(panel, 32)
    stone, draw = _canvas(40, 40)
    draw.polygon([(20, 1), (38, 14), (32, 38), (8, 38), (2, 14)], fill=(50, 110, 230, 255), outline=OUTLINE)
    draw.polygon([(20, 6), (31, 15), (20, 20), (9, 15)], fill=(150, 200, 255, 255))
    files["image/Battle/mana_stone.png"] = png_bytes(stone, 32)
    files["image/Battle/card_frame_back.png"] = png_bytes(_frame(120, 150, (110, 90, 70), 7), 32)
    back = _plate(120, 150, (70, 52, 40), radius=10)
    draw = ImageDraw.Draw(back)
    for k in range(-150, 150, 16):
        draw.line([(k, 0), (k + 150, 150)], fill=(96, 72, 52, 255), width=4)
    draw.rounded_rectangle([0, 0, 119, 149], radius=10, outline=(200, 160, 90, 255), width=5)
    text_centered(draw, (60, 75), "Q", 48, fill=(220, 180, 100))
    files["image/Battle/card_back.png"] = png_bytes(back, 32)
    # card backs of each unit: its portrait on the class colour
    for unit in units:
        files["image/Cards/HeroCard/%d.png" % unit.unit_id] = png_bytes(_hero_card(unit), 64)
    files["image/Cards/HeroCard/default.png"] = png_bytes(_hero_card(None), 32)
    return files


def _portrait(unit):
    return unit_frame(unit, Pose("")) if unit else _unknown()


def _unknown():
    image, draw = _canvas(96, 128)
    draw.ellipse([35, 14, 61, 40], fill=(120, 120, 130, 255), outline=OUTLINE, width=2)
    draw.rounded_rectangle([27, 42, 69, 90], radius=8, fill=(120, 120, 130, 255), outline=OUTLINE, width=2)
    text_centered(draw, (48, 66), "?", 26)
    return image


def _hero_card(unit):
    colour = CLASS_COLOURS.get(unit.hero_class, (110, 110, 110)) if unit else (110, 110, 110)
    image = _plate(96, 110, mix(colour, (0, 0, 0), 0.35), radius=8)
    image.alpha_composite(_portrait(unit).crop((0, 10, 96, 120)))
    return image


# ---------------------------------------------------------------------------- portraits


def portrait_files(units):
    files = {}
    for unit in units:
        frame = _portrait(unit)
        files["image/Hero/%d.png" % unit.unit_id] = png_bytes(frame, 64)
        files["image/Hero/Mini/%d.png" % unit.unit_id] = png_bytes(_mini(unit, frame), 64)
        if unit.hero:
            files["image/Hero/Pic/Cut/%d.jpg" % unit.unit_id] = jpeg_bytes(_cut(unit, frame), 75)
    files["image/Hero/unknown.png"] = png_bytes(_unknown(), 16)
    files["image/Hero/Mini/unknown.png"] = png_bytes(_mini(None, _unknown()), 16)
    return files


def _mini(unit, frame):
    image = _plate(48, 48, (60, 60, 70), radius=6)
    image.alpha_composite(frame.crop((16, 0, 80, 64)).resize((48, 48)))
    return image


def _cut(unit, frame):
    colour = CLASS_COLOURS[unit.hero_class]
    image = Image.new("RGBA", (180, 240), rgba(mix(colour, (0, 0, 0), 0.5)))
    draw = ImageDraw.Draw(image)
    for k in range(0, 240, 12):
        draw.line([(0, k), (180, k - 60)], fill=rgba(mix(colour, (0, 0, 0), 0.35)), width=5)
    big = frame.resize((180, 240), Image.Resampling.NEAREST)
    image.alpha_composite(big)
    return image


# ---------------------------------------------------------------------------- stage marks


def stage_files():
    files = {}
    shadow, draw = _canvas(90, 28)
    draw.ellipse([0, 0, 89, 27], fill=(0, 0, 0, 110))
    files["image/Battle/character_shadow.png"] = png_bytes(shadow, 16)
    for row, colour in ROW_COLOURS.items():
        plate = _plate(96, 40, mix(colour, (0, 0, 0), 0.35), radius=12, width=3)
        ImageDraw.Draw(plate).rounded_rectangle([4, 4, 91, 35], radius=9, outline=rgba(colour), width=3)
        files["image/Battle/hp_%s.png" % row] = png_bytes(plate, 32)
    heart, draw = _canvas(26, 24)
    draw.ellipse([1, 1, 13, 13], fill=(230, 40, 60, 255))
    draw.ellipse([12, 1, 24, 13], fill=(230, 40, 60, 255))
    draw.polygon([(2, 9), (24, 9), (13, 23)], fill=(230, 40, 60, 255))
    files["image/Battle/heart_life.png"] = png_bytes(heart, 16)
    me = _plate(56, 26, (60, 170, 80), radius=10)
    text_centered(ImageDraw.Draw(me), (28, 13), "ME", 15)
    files["image/Battle/btnMe.png"] = png_bytes(me, 32)
    glow, draw = _canvas(120, 44)
    draw.ellipse([0, 0, 119, 43], fill=(255, 240, 120, 90), outline=(255, 240, 120, 200), width=3)
    files["image/Battle/character_highlight_01.png"] = png_bytes(glow, 16)
    files["image/Battle/glow_effect.png"] = png_bytes(radial(160, (255, 230, 150)), 64)
    for index, offset in ((1, 0.0), (2, math.pi / 12)):
        rays = radial(220, (255, 220, 120), inner_alpha=120)
        draw = ImageDraw.Draw(rays)
        for k in range(12):
            a = offset + math.pi * k / 6
            draw.polygon([(110, 110), (110 + 110 * math.cos(a - 0.08), 110 + 110 * math.sin(a - 0.08)),
                          (110 + 110 * math.cos(a + 0.08), 110 + 110 * math.sin(a + 0.08))], fill=(255, 236, 160, 110))
        files["image/Battle/glow_effect%d.png" % index] = png_bytes(rays, 64)
    arrow, draw = _canvas(48, 60)
    draw.polygon([(14, 0), (34, 0), (34, 30), (46, 30), (24, 58), (2, 30), (14, 30)], fill=(255, 220, 60, 255),
                 outline=OUTLINE)
    files["image/Tutorial/arrow.png"] = png_bytes(arrow, 16)
    return files


# ---------------------------------------------------------------------------- versus popup


def versus_files():
    files = {}
    # Five portrait slots of 157 (the popup scales the cut pictures to that width) and their height.
    frame = _plate(792, 216, (40, 36, 52), radius=16, width=3)
    files["image/BattlePrepare/VsScreen/team_frame_BG.png"] = png_bytes(frame, 32)
    wheel, draw = _canvas(200, 200)
    draw.ellipse([2, 2, 197, 197], outline=(220, 180, 90, 255), width=8)
    for k in range(8):
        a = math.pi * k / 4
        draw.line([(100, 100), (100 + 94 * math.cos(a), 100 + 94 * math.sin(a))], fill=(220, 180, 90, 255), width=5)
    files["image/BattlePrepare/VsScreen/wheel_rotate.png"] = png_bytes(wheel, 32)
    portrait = _frame(110, 130, (200, 160, 90), 6)
    files["image/BattlePrepare/protrait_frame.png"] = png_bytes(portrait, 32)

    def vs(scale, alpha, colour=(255, 210, 80)):
        image, draw = _canvas(160, 120)
        text_centered(draw, (80, 60), "VS", int(64 * scale), fill=colour)
        image.putalpha(image.getchannel("A").point(lambda v: v * alpha // 255))
        return image

    sheets = [
        ("VS_0", [("vsicon_back_%05d.png" % n, vs(0.6 + 0.05 * n, 255, (200, 60, 50))) for n in range(1, 9)]),
        ("VS_1", [("vsicon_glow_%05d.png" % n, radial(120, (255, 220, 120), inner_alpha=80 + 40 * n)) for n in
                  range(1, 5)] + [("vsicon_wheelglow_%05d.png" % n, radial(200, (255, 200, 90), inner_alpha=60 * n))
                                  for n in range(1, 5)]),
        ("VS_2", [("vsicon_start_%05d.png" % n, vs(1.0 + 0.04 * n, min(255, 60 + 30 * n))) for n in range(1, 8)]),
    ]
    for name, frames in sheets:
        files.update(sheet("image/BattlePrepare/VsScreen/%s.plist" % name, frames, colours=64))
    return files


# ---------------------------------------------------------------------------- interface pieces

UI_PIECES = {}


def _piece(name):
    def register(function):
        UI_PIECES[name] = function
        return function
    return register


def _button(w, h, colour, text, down=False):
    fill = mix(colour, (0, 0, 0), 0.25) if down else colour
    image = _plate(w, h, fill, radius=h // 3, width=3)
    draw = ImageDraw.Draw(image)
    if not down:
        draw.rounded_rectangle([4, 3, w - 5, h // 2], radius=h // 4, fill=rgba(mix(colour, (255, 255, 255), 0.25)))
    if text:
        text_centered(draw, (w / 2, h / 2 + (2 if down else 0)), text, int(h * 0.4))
    return image


def ui_images():
    images = {
        "lower_panel": _lower_panel(),
        "panel": _plate(64, 64, (28, 26, 36), radius=12, outline=(150, 130, 90, 255), width=3),
        "button": _button(160, 56, (70, 110, 170), ""),
        "button_down": _button(160, 56, (70, 110, 170), "", down=True),
        "btn_end_turn": _button(150, 64, (200, 120, 40), "END"),
        "btn_end_turn_down": _button(150, 64, (200, 120, 40), "END", down=True),
        "btn_confirm": _button(150, 64, (60, 160, 80), "OK"),
        "btn_confirm_down": _button(150, 64, (60, 160, 80), "OK", down=True),
        "btn_pause": _button(64, 64, (90, 90, 110), "II"),
        "btn_pause_down": _button(64, 64, (90, 90, 110), "II", down=True),
        "btn_chat": _button(64, 64, (90, 130, 160), "..."),
        "btn_admin": _button(64, 64, (150, 60, 150), "A"),
        "mana_pool": _mana_pool(),
        "mana_liquid": _mana_liquid(),
        "mana_mask": _mana_mask(),
        "draw_slot": _frame(110, 140, (70, 70, 90), 6),
        "draw_slot_on": _frame(110, 140, (240, 200, 80), 6),
        "card_count_bg": _round(40, (40, 40, 50)),
        "busy_card_icon": _busy(),
        "turn_notice": _plate(520, 110, (40, 30, 24), radius=24, outline=(230, 190, 90, 255), width=5),
        "history_bg": _plate(64, 64, (20, 20, 28), radius=10, outline=(90, 90, 110, 255), width=2),
        "chat_bubble_left": _bubble(False),
        "chat_bubble_right": _bubble(True),
        "who_first_bg": _plate(420, 90, (24, 20, 30), radius=20, outline=(240, 200, 90, 255), width=4),
        "white": Image.new("RGBA", (8, 8), (255, 255, 255, 255)),
    }
    return images


def _lower_panel():
    image = Image.new("RGBA", (1334, 190), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for y in range(190):
        draw.line([(0, y), (1333, y)], fill=rgba(mix((70, 56, 44), (30, 24, 20), y / 189), 235))
    draw.line([(0, 1), (1333, 1)], fill=(220, 180, 100, 255), width=4)
    return image


def _mana_pool():
    image, draw = _canvas(90, 150)
    draw.rounded_rectangle([10, 0, 79, 149], radius=30, outline=(200, 200, 220, 255), width=5,
                           fill=(20, 24, 40, 200))
    return image


def _mana_liquid():
    image, draw = _canvas(70, 120)
    draw.rounded_rectangle([0, 0, 69, 119], radius=24, fill=(50, 120, 240, 230))
    draw.rectangle([8, 6, 20, 100], fill=(140, 190, 255, 200))
    return image


def _mana_mask():
    """The inside of the gauge's glass, where its liquid shows."""
    image, draw = _canvas(60, 140)
    draw.rounded_rectangle([0, 0, 59, 139], radius=25, fill=(255, 255, 255, 255))
    return image


def _round(size, colour):
    image, draw = _canvas(size, size)
    draw.ellipse([0, 0, size - 1, size - 1], fill=rgba(colour, 220), outline=(200, 200, 210, 255), width=2)
    return image


def _busy():
    image, draw = _canvas(48, 48)
    draw.rounded_rectangle([8, 4, 40, 44], radius=5, fill=(200, 180, 120, 255), outline=OUTLINE, width=2)
    text_centered(draw, (24, 24), "...", 14)
    return image


def _bubble(right):
    image, draw = _canvas(200, 90)
    draw.rounded_rectangle([0, 0, 199, 70], radius=18, fill=(250, 248, 240, 240), outline=OUTLINE, width=2)
    tip = [(150, 68), (178, 68), (176, 89)] if right else [(22, 68), (50, 68), (24, 89)]
    draw.polygon(tip, fill=(250, 248, 240, 240))
    return image


def ui_files():
    files = {}
    pieces = ui_images()
    for name, image in pieces.items():
        files["image/Battle/ui/%s.png" % name] = png_bytes(image, 64)
    files.update(sheet("image/Battle/main_ui.plist", [("main_ui_%s.png" % n, i) for n, i in pieces.items()], 128))
    return files


# ---------------------------------------------------------------------------- tutorial speech


def _speech_main():
    """The speech bubble, a nine-patch: round corners in the outer thirds, plain parchment inside."""
    image, draw = _canvas(96, 96)
    draw.rounded_rectangle([0, 0, 95, 95], radius=24, fill=(250, 244, 226, 245), outline=OUTLINE, width=3)
    draw.rounded_rectangle([6, 6, 89, 89], radius=19, outline=(214, 190, 140, 255), width=2)
    return image


def _speech_side():
    """The bubble's tail towards the talker (mirrored for the left side): its first 18 columns
    lie over the bubble's edge, the point stays in the unstretched bottom third."""
    image, draw = _canvas(60, 96)
    draw.polygon([(0, 58), (0, 92), (57, 94), (18, 58)], fill=(250, 244, 226, 245))
    draw.line([(18, 58), (57, 94), (12, 92)], fill=OUTLINE, width=3)
    return image


def _talker_backdrop():
    """The talker's backdrop in the window's bottom-left corner, fading towards the bubble."""
    image = Image.new("RGBA", (460, 560), (0, 0, 0, 0))
    pixels = image.load()
    for y in range(560):
        for x in range(460):
            fade = max(0.0, 1.0 - (x / 460) ** 1.5) * min(1.0, (560 - y) / 200 + 0.35)
            pixels[x, y] = (40, 34, 58, int(200 * min(1.0, fade)))
    return image


def _lightbringer():
    """The guide who speaks the tutorial: a robed figure with a lantern."""
    image, draw = _canvas(400, 520)
    draw.polygon([(90, 519), (150, 260), (250, 260), (320, 519)], fill=rgba((236, 226, 196)), outline=OUTLINE)
    draw.polygon([(150, 260), (200, 330), (250, 260)], fill=rgba((200, 170, 90)), outline=OUTLINE)
    draw.ellipse([140, 120, 260, 250], fill=rgba((238, 200, 160)), outline=OUTLINE, width=3)
    draw.chord([128, 96, 272, 230], 180, 360, fill=rgba((230, 210, 120)), outline=OUTLINE, width=3)
    for eye in (175, 215):
        draw.ellipse([eye, 180, eye + 12, 192], fill=OUTLINE)
    draw.arc([178, 200, 222, 228], 20, 160, fill=OUTLINE, width=3)
    draw.line([(300, 300), (330, 420)], fill=OUTLINE, width=5)
    image.alpha_composite(radial(120, (255, 236, 150), inner_alpha=200), (270, 380))
    draw.rounded_rectangle([312, 418, 348, 470], radius=6, fill=rgba((255, 220, 110)), outline=OUTLINE, width=3)
    return image


def tutorial_files():
    """The framework's tutorial popups: the speech bubble, its tail and the talker."""
    return {
        "image/Tutorial/speechbubble_main.png": png_bytes(_speech_main(), 16),
        "image/Tutorial/speechbubble_side.png": png_bytes(_speech_side(), 16),
        "image/Tutorial/characters/bg_left.png": png_bytes(_talker_backdrop(), 32),
        "image/Tutorial/characters/lightbringer.png": png_bytes(_lightbringer(), 32),
    }


# ---------------------------------------------------------------------------- backgrounds

BACKGROUNDS = {
    # sky top, sky bottom, far land, near ground, label
    1: ((40, 30, 70), (200, 110, 90), (40, 50, 50), (60, 80, 50), "forest at dusk"),
    2: ((80, 140, 210), (200, 220, 240), (110, 110, 130), (120, 110, 80), "mountain pass"),
    3: ((120, 170, 220), (240, 210, 150), (190, 150, 100), (210, 180, 120), "desert ruins"),
    4: ((20, 40, 70), (90, 140, 170), (150, 190, 220), (200, 225, 240), "frozen cave"),
}
BG_SIZE = (667, 375)  # drawn at scale 2 over the 1334 x 750 screen
HORIZON = 205  # from the top of the small picture


def _background(index):
    top, bottom, far, near, label = BACKGROUNDS[index]
    w, h = BG_SIZE
    image = Image.new("RGB", (w, h))
    draw = ImageDraw.Draw(image)
    for y in range(HORIZON):
        draw.line([(0, y), (w, y)], fill=mix(top, bottom, y / HORIZON))
    points = [(0, HORIZON)]
    for x in range(0, w + 24, 24):
        bump = 40 + 26 * math.sin(x * 0.013 * index + index) + 14 * math.sin(x * 0.05)
        points.append((x, HORIZON - bump))
    points.append((w, HORIZON))
    draw.polygon(points, fill=far)
    for y in range(HORIZON, h):
        draw.line([(0, y), (w, y)], fill=mix(mix(near, far, 0.4), near, (y - HORIZON) / (h - HORIZON)))
    for k in range(9):
        x = (k * 97 + index * 31) % w
        y = HORIZON + 30 + (k * 53) % (h - HORIZON - 40)
        draw.ellipse([x - 16, y - 5, x + 16, y + 5], fill=mix(near, (0, 0, 0), 0.2))
    if index == 1:
        for x in (60, 150, 520, 610):
            draw.polygon([(x, HORIZON - 150), (x - 40, HORIZON + 10), (x + 40, HORIZON + 10)], fill=(24, 40, 34))
    elif index == 3:
        for x in (120, 480):
            draw.rectangle([x, HORIZON - 90, x + 26, HORIZON + 5], fill=(170, 130, 90))
            draw.rectangle([x - 8, HORIZON - 98, x + 34, HORIZON - 88], fill=(150, 115, 80))
    elif index == 4:
        for x in range(0, w, 46):
            draw.polygon([(x, 0), (x + 30, 0), (x + 15, 40 + (x * 7) % 30)], fill=(180, 215, 235))
    draw.text((w - 6, h - 6), "BG%02d %s" % (index, label), fill=mix(near, (0, 0, 0), 0.45), anchor="rd")
    return image


def background_files():
    files = {}
    for index in BACKGROUNDS:
        files["image/Battle/BG/bg%02d.png" % index] = png_bytes(_background(index), 128)
    eyes, draw = _canvas(60, 24)
    for cx in (14, 46):
        eyes.alpha_composite(radial(24, (255, 230, 80)), (cx - 12, 0))
    files["image/Battle/BG/bg01_eye_glow.png"] = png_bytes(eyes, 32)
    frames = []
    for n in range(1, 5):
        bird, draw = _canvas(64, 40)
        wing = [-14, -4, 8, -4][n - 1]
        draw.ellipse([20, 16, 46, 28], fill=(40, 30, 30, 255))
        draw.polygon([(30, 20), (16, 20 + wing), (40, 20)], fill=(60, 40, 40, 255))
        draw.polygon([(44, 18), (58, 21), (44, 24)], fill=(230, 160, 40, 255))
        frames.append(("bird_%02d.png" % n, bird))
    for n in range(1, 5):
        fire, draw = _canvas(96, 40)
        fire.alpha_composite(radial(40, (255, 140, 40), inner_alpha=255 - 40 * n).resize((20 + 18 * n, 24)), (0, 8))
        frames.append(("bird_fire_%02d.png" % n, fire))
    files.update(sheet("image/Battle/BG/bird.plist", frames, colours=64))
    return files
