"""The deck editor's buy and sell content: the dust-break sheets of the sell popup, the
status scroll beside a held card, the default-card backdrop of the first two slots, the
trade and equip sounds and the English texts of its block."""

import math

from PIL import Image, ImageDraw

from art import OUTLINE, mix, radial, rgba
from sheets import png_bytes, sheet
from sounds import concat, mixdown, mp3, noise, note, silence, tone

DUST = (150, 120, 230)
PAPER = (222, 200, 150)

TEXTS = [
    ("UI_CHARACTER_DETAIL_SELL_BTN", "Sell"),
    ("UI_CHARACTER_DETAIL_BUY_INSUFFICIENT", "You do not have enough dust for this card."),
    ("UI_CHARACTER_DETAIL_SELL_CONFIRM", "Sell one copy of this card for dust?"),
    ("UI_CHARACTER_DETAIL_SELL_OVER_SELL_CONFIRM",
     "After this sale you will own fewer copies than this hero's deck can hold. Sell one anyway?"),
    ("UI_CHARACTER_DETAIL_TUT_BUY_CARD", "Spend dust here to buy single copies of this hero's cards."),
]


def _break(frame):
    """The card bursting: a ring of light that widens and thins over six frames."""
    size = 320
    image = Image.new("RGBA", (size, size), (0, 0, 0, 255))
    t = frame / 5
    image.alpha_composite(radial(int(size * (0.4 + 0.6 * t)), mix(DUST, (255, 255, 255), 0.5),
                                 int(255 * (1 - 0.7 * t))), (int(size * (0.3 - 0.3 * t)),) * 2)
    draw = ImageDraw.Draw(image)
    r = size * (0.15 + 0.3 * t)
    draw.ellipse([size / 2 - r, size / 2 - r, size / 2 + r, size / 2 + r], outline=rgba((255, 255, 255)),
                 width=max(2, int(14 * (1 - t))))
    return image.convert("RGB")


def _glow(frame):
    """Motes of dust that twinkle over thirty frames."""
    image = Image.new("RGBA", (260, 260), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for i in range(18):
        angle = i * 2.4
        radius = 20 + (i * 37) % 100
        x, y = 130 + radius * math.cos(angle), 130 + radius * math.sin(angle)
        glow = 0.5 + 0.5 * math.sin((frame + i * 5) / 30 * 2 * math.pi)
        d = 3 + 4 * glow
        draw.ellipse([x - d, y - d, x + d, y + d], fill=rgba(mix(DUST, (255, 255, 255), glow), int(120 + 135 * glow)))
    return image


def _scroll():
    w, h = 380, 420
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([8, 20, w - 9, h - 21], radius=10, fill=rgba(PAPER), outline=OUTLINE, width=3)
    for y in (6, h - 34):
        draw.rounded_rectangle([0, y, w - 1, y + 28], radius=14, fill=rgba(mix(PAPER, (90, 60, 30), 0.5)),
                               outline=OUTLINE, width=3)
    return image


def _basic_card_backdrop():
    """Behind the first two slots, which keep the hero's default card."""
    w, h = 206, 142
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([1, 1, w - 2, h - 2], radius=12, fill=rgba((200, 160, 70), 150), outline=OUTLINE, width=3)
    return image


def picture_files():
    files = {}
    files["image/CharacterDetail/edit_basiccardBG.png"] = png_bytes(_basic_card_backdrop(), 32)
    files.update(sheet("image/CharacterDetail/DustCareBreakRender.plist",
                       [("DustCareBreakRender_%02d.jpg" % n, _break(n)) for n in range(6)], 64))
    files.update(sheet("image/CharacterDetail/DustCareBreak_GlowDust.plist",
                       [("DustCareBreak_GlowDust_%02d.png" % n, _glow(n)) for n in range(30)], 64))
    files["image/Battle/scroll_old_paper.png"] = png_bytes(_scroll(), 32)
    return files


SOUNDS = {
    "audio/sfx/Sell.mp3": lambda: concat(noise(0.25, 0.3, 41, smooth=0.5),
                                         *[tone([note(n, 6)], 0.08, 0.25) for n in ("E", "G", "B")]),
    "audio/sfx/QuellMoor_card_equip.mp3": lambda: mixdown(noise(0.08, 0.2, 42, smooth=0.6),
                                                          tone([note("C", 5)], 0.1, 0.3)),
    "audio/sfx/QuellMoor_card_unequip.mp3": lambda: mixdown(noise(0.08, 0.2, 43, smooth=0.6),
                                                            tone([note("G", 4)], 0.1, 0.3)),
}


def sound_files():
    return {path: mp3(make() + silence(0.02)) for path, make in SOUNDS.items()}
