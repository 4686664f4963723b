"""The battle's small animations: status icons, auras and trails, projectiles and impacts,
the first-turn coin and the turn watch, each set on a sheet of its own."""

import math

from PIL import Image, ImageDraw

from anim import Anim
from art import OUTLINE, radial, rgba, text_centered
from sheets import sheet

# Status types with an icon: (type, icon file stem, icon animation id, colour, symbol).
STATUS_ICONS = [
    (1, "stun", 2002, (250, 210, 60), "St"), (2, "silence", 2010, (120, 160, 255), "Si"),
    (4, "armor", 2008, (170, 180, 190), "Ar"), (5, "weaken", 2012, (150, 110, 200), "Wk"),
    (6, "buff", 2007, (230, 80, 60), "At"), (7, "enchant", 2005, (90, 120, 255), "Mg"),
    (8, "warmth", 2011, (255, 150, 60), "-1"), (9, "poison", 2006, (110, 200, 60), "Po"),
    (12, "laststand", 2004, (255, 240, 160), "LS"), (17, "armor_broken", 2009, (140, 100, 80), "Br"),
    (19, "slow", 2013, (80, 170, 190), "+1"), (20, None, 2003, (120, 120, 120), "0"),
    (25, "barrier", 2014, (120, 230, 255), "Ba"), (26, "revive", 2015, (255, 200, 230), "Rv"),
    (27, "freeze", 2016, (180, 230, 255), "Fr"),
]

COIN = {"drop": 5001, "sword": 5002, "shield": 5003}
WATCH = {"timewatch": 5101, "timewatch_text": 5102, "timewatch_text_glow": 5103}

# Projectile flights and their impacts: animation id -> (colour, shape).
FLIGHTS = {3001: ((230, 220, 200), "arrow"), 3002: ((170, 90, 255), "bolt"), 3003: ((255, 120, 40), "skull"),
           3004: ((170, 230, 255), "shard"), 3005: ((120, 220, 60), "glob"), 3006: ((255, 255, 140), "spark")}
IMPACTS = {3101: (230, 220, 200), 3102: (170, 90, 255), 3103: (255, 120, 40), 3104: (255, 200, 60),
           3105: (170, 230, 255), 3106: (120, 220, 60), 3107: (255, 255, 140)}


def status_icon(colour, symbol, size=32, glow=0.0):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    inner = tuple(min(255, int(c + (255 - c) * glow)) for c in colour)
    draw.ellipse([1, 1, size - 2, size - 2], fill=rgba(inner), outline=OUTLINE, width=2)
    text_centered(draw, (size / 2, size / 2), symbol, int(size * 0.42), stroke=2)
    return image


def status_files():
    """Still icons (image/Battle/status_icons) and the icon animations with the overlay."""
    files, frames, anims = {}, [], []
    from sheets import png_bytes
    for _, stem, anim_id, colour, symbol in STATUS_ICONS:
        if stem:
            files["image/Battle/status_icons/%s.png" % stem] = png_bytes(status_icon(colour, symbol))
        pattern = "status_%d_%%02d.png" % anim_id
        for n, glow in enumerate((0.0, 0.15, 0.3, 0.15), 1):
            frames.append((pattern % n, status_icon(colour, symbol, glow=glow)))
        anims.append(Anim(anim_id, "status-%s" % (stem or "no-cards"), pattern, 4, fps=6))
    pattern = "status_overlay_%02d.png"
    for n in range(1, 5):
        image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
        draw = ImageDraw.Draw(image)
        r = 2 + n
        draw.line([(8 - r, 8), (8 + r, 8)], fill=(255, 255, 255, 220), width=2)
        draw.line([(8, 8 - r), (8, 8 + r)], fill=(255, 255, 255, 220), width=2)
        frames.append((pattern % n, image))
    anims.insert(0, Anim(2001, "status-overlay", pattern, 4, fps=8, blend="add"))
    plist = "Battle/animations/status_icons.plist"
    files.update(sheet("image/" + plist, frames))
    return files, (plist, anims)


def _ring(size, colour, width, alpha):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    ImageDraw.Draw(image).ellipse([width, width, size - width - 1, size - width - 1], outline=rgba(colour, alpha),
                                  width=width)
    return image


def effect_files():
    frames, anims = [], []
    # barrier aura: a pulsing bubble
    for n, alpha in enumerate((150, 190, 230, 190), 1):
        bubble = radial(110, (120, 230, 255), inner_alpha=60)
        bubble.alpha_composite(_ring(110, (150, 240, 255), 4, alpha))
        frames.append(("barrier_%02d.png" % n, bubble))
    anims.append(Anim(2101, "barrier-aura", "barrier_%02d.png", 4, fps=8))
    # dash trail: streaks that fade
    for n in range(1, 5):
        image = Image.new("RGBA", (120, 80), (0, 0, 0, 0))
        draw = ImageDraw.Draw(image)
        for i, y in enumerate((16, 32, 48, 64)):
            draw.line([(10 + 10 * n, y), (90 + 5 * i - 8 * n, y)], fill=(255, 255, 255, 220 - 50 * (n - 1)), width=4)
        frames.append(("dash_trail_%02d.png" % n, image))
    anims.append(Anim(400005, "dash-trail", "dash_trail_%02d.png", 4, fps=12, blend="add", anchor="0.7,0.3"))
    # highlight: a ring over the chosen unit
    for n, alpha in enumerate((140, 200, 255, 200), 1):
        image = Image.new("RGBA", (120, 44), (0, 0, 0, 0))
        ImageDraw.Draw(image).ellipse([3, 3, 116, 40], outline=(255, 240, 90, alpha), width=5)
        frames.append(("highlight_%02d.png" % n, image))
    anims.append(Anim(400007, "highlight", "highlight_%02d.png", 4, fps=8, blend="add"))
    # the berserker's frenzy hit on its target
    for n in range(1, 5):
        image = radial(96, (255, 80, 40), inner_alpha=255 - 50 * n)
        draw = ImageDraw.Draw(image)
        for k in range(6):
            a = math.pi * k / 3 + n * 0.3
            draw.line([(48, 48), (48 + 14 * n * math.cos(a), 48 + 14 * n * math.sin(a))], fill=(255, 230, 180, 255),
                      width=3)
        frames.append(("frenzy_hit_%02d.png" % n, image))
    anims.append(Anim(1008032, "frenzy-hit", "frenzy_hit_%02d.png", 4, fps=12, blend="add"))
    plist = "Battle/animations/effects.plist"
    return sheet("image/" + plist, frames), (plist, anims)


def _flight_frame(colour, shape, n):
    image = Image.new("RGBA", (56, 32), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    wobble = (n % 2) * 2
    if shape == "arrow":
        draw.line([(4, 16), (46, 16)], fill=rgba(colour), width=3)
        draw.polygon([(54, 16), (44, 10), (44, 22)], fill=(240, 240, 250, 255), outline=OUTLINE)
        draw.line([(4, 16 - 5), (10, 16)], fill=(200, 60, 60, 255), width=2)
        draw.line([(4, 16 + 5), (10, 16)], fill=(200, 60, 60, 255), width=2)
    else:
        tail = radial(32, colour, inner_alpha=150)
        image.alpha_composite(tail.resize((40, 24)), (2, 4))
        r = {"bolt": 9, "skull": 11, "shard": 8, "glob": 10, "spark": 7}[shape] + wobble // 2
        cx = 40
        if shape == "shard":
            draw.polygon([(cx + 12, 16), (cx - 4, 16 - r), (cx - 8, 16), (cx - 4, 16 + r)], fill=rgba(colour),
                         outline=OUTLINE)
        else:
            draw.ellipse([cx - r, 16 - r, cx + r, 16 + r], fill=rgba(colour), outline=OUTLINE, width=2)
        if shape == "skull":
            draw.ellipse([cx - 5, 12, cx - 1, 16], fill=OUTLINE)
            draw.ellipse([cx + 2, 12, cx + 6, 16], fill=OUTLINE)
    return image


def projectile_files():
    frames, anims = [], []
    for anim_id, (colour, shape) in FLIGHTS.items():
        pattern = "projectile_%d_%%02d.png" % anim_id
        for n in range(1, 3):
            frames.append((pattern % n, _flight_frame(colour, shape, n)))
        anims.append(Anim(anim_id, "projectile-%s" % shape, pattern, 2, fps=12, anchor="0.7,0.5"))
    for anim_id, colour in IMPACTS.items():
        pattern = "impact_%d_%%02d.png" % anim_id
        for n in range(1, 5):
            image = radial(80, colour, inner_alpha=255 - 45 * (n - 1))
            image.alpha_composite(_ring(80, colour, 3, 255 - 50 * (n - 1)).resize((40 + 10 * n, 40 + 10 * n)),
                                  ((80 - 40 - 10 * n) // 2, (80 - 40 - 10 * n) // 2))
            frames.append((pattern % n, image))
        anims.append(Anim(anim_id, "impact-%d" % anim_id, pattern, 4, fps=12, blend="add"))
    plist = "Battle/animations/projectiles.plist"
    return sheet("image/" + plist, frames), (plist, anims)


def _coin(face, turn):
    """The coin seen at a turn of 0..1 (1 = face on), sword on one face, shield on the other."""
    image = Image.new("RGBA", (120, 120), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    w = max(4, int(54 * abs(math.cos(turn * math.pi))))
    draw.ellipse([60 - w, 6, 60 + w, 114], fill=(240, 190, 60, 255), outline=(120, 80, 20, 255), width=4)
    if w > 30:
        if face == "sword":
            draw.line([(60, 28), (60, 88)], fill=(235, 235, 245, 255), width=8)
            draw.line([(44, 76), (76, 76)], fill=(120, 80, 20, 255), width=6)
        elif face == "shield":
            draw.polygon([(40, 34), (80, 34), (80, 64), (60, 90), (40, 64)], fill=(80, 120, 210, 255),
                         outline=(40, 50, 90, 255))
    return image


def coin_files():
    frames, anims = [], []
    # the drop: the coin falls spinning, bounces and settles on the first face
    for n in range(1, 13):
        image = Image.new("RGBA", (120, 200), (0, 0, 0, 0))
        y = int(74 * (1 - min(1.0, n / 8.0)) ** 2) + (6 if n == 10 else 0)
        face = "blank" if n > 10 else ("sword" if n % 2 else "shield")
        image.alpha_composite(_coin(face, (n % 4) / 4.0 if n <= 10 else 0.0), (0, y))
        frames.append(("coin_drop_%02d.png" % n, image))
    anims.append(Anim(COIN["drop"], "coin-drop", "coin_drop_%02d.png", 12, fps=12, events=[
        (0, "play-sound", "battle/Coin_Drop.mp3"), (6, "showGlow", "0.3,1.0,0.5"),
        # the result shows on the last frame, before the drop's own end
        (11, "play-sound", "battle/Coin_Result.mp3"), (11, "showResult", "")]))
    for face in ("sword", "shield"):
        pattern = "coin_%s_%%02d.png" % face
        for n, scale in enumerate((1.0, 1.08, 1.14, 1.08), 1):
            coin = _coin(face, 0.0)
            size = int(120 * scale)
            image = Image.new("RGBA", (140, 140), (0, 0, 0, 0))
            image.alpha_composite(coin.resize((size, size)), ((140 - size) // 2, (140 - size) // 2))
            frames.append((pattern % n, image))
        anims.append(Anim(COIN[face], "coin-%s" % face, pattern, 4, fps=8))
    plist = "Battle/animations/coin_animation.plist"
    return sheet("image/" + plist, frames), (plist, anims)


def watch_files():
    frames, anims = [], []
    for n in range(1, 9):
        image = Image.new("RGBA", (80, 80), (0, 0, 0, 0))
        draw = ImageDraw.Draw(image)
        draw.ellipse([4, 4, 75, 75], fill=(240, 236, 220, 255), outline=OUTLINE, width=4)
        a = -math.pi / 2 + 2 * math.pi * (n - 1) / 8
        draw.line([(40, 40), (40 + 26 * math.cos(a), 40 + 26 * math.sin(a))], fill=(200, 40, 40, 255), width=4)
        frames.append(("timewatch_%02d.png" % n, image))
    anims.append(Anim(WATCH["timewatch"], "timewatch", "timewatch_%02d.png", 8, fps=8))
    for n, alpha in enumerate((255, 200, 150, 200), 1):
        image = Image.new("RGBA", (160, 40), (0, 0, 0, 0))
        draw = ImageDraw.Draw(image)
        text_centered(draw, (80, 20), "HURRY!", 26, fill=(255, 90, 60))
        image.putalpha(image.getchannel("A").point(lambda v, a=alpha: v * a // 255))
        frames.append(("timewatch_text_%02d.png" % n, image))
        frames.append(("timewatch_text_glow_%02d.png" % n, radial(64, (255, 120, 60), inner_alpha=alpha).resize(
            (160, 40))))
    anims.append(Anim(WATCH["timewatch_text"], "timewatch_text", "timewatch_text_%02d.png", 4, fps=8))
    anims.append(Anim(WATCH["timewatch_text_glow"], "timewatch_text_glow", "timewatch_text_glow_%02d.png", 4, fps=8,
                      blend="add"))
    plist = "Battle/animations/timewatch.plist"
    return sheet("image/" + plist, frames), (plist, anims)
