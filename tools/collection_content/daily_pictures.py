"""Placeholder pictures of the daily popups (login reward and challenges) and of
battle-prepare's daily challenge banner, sized as the popups lay them out."""

from PIL import ImageDraw

from art import OUTLINE, canvas, rgba, star, text_centered
from pictures import _disc, _plate
from sheets import png_bytes

PANEL = (64, 46, 34)
PLATE = (120, 40, 40)
BUTTON = (70, 140, 70)
BUTTON_ON = (110, 190, 100)
DIM = (110, 110, 110)
TEAL = (40, 110, 120)
GOLD = (230, 180, 60)
GEM = (80, 170, 230)


def _gem(d, colour=GEM):
    image, draw = canvas(d, d)
    m = d / 2
    draw.polygon([(m, 2), (d - 3, m), (m, d - 3), (3, m)], fill=rgba(colour), outline=OUTLINE)
    draw.polygon([(m, 2), (d * 0.7, m), (m, d * 0.55), (d * 0.3, m)], fill=rgba((200, 235, 255)))
    return image


def _star_icon(d, colour, text=None):
    image = _disc(d, colour)
    draw = ImageDraw.Draw(image)
    draw.polygon(star(d / 2, d / 2, d * 0.36, d * 0.16), fill=rgba((255, 240, 190)), outline=OUTLINE)
    if text:
        text_centered(draw, (d / 2, d * 0.8), text, max(10, d // 6))
    return image


def _mask(d):
    image, draw = canvas(d, d)
    draw.ellipse([2, 2, d - 3, d - 3], fill=(255, 255, 255, 255))
    return image


def _card_icon(w, h):
    image, draw = canvas(w, h)
    draw.rounded_rectangle([1, 1, w - 2, h - 2], radius=4, fill=rgba((200, 160, 90)), outline=OUTLINE, width=2)
    draw.rectangle([5, 5, w - 6, h * 0.6], fill=rgba((90, 60, 140)))
    return image


def _bar(w, h, colour):
    image, draw = canvas(w, h)
    draw.rounded_rectangle([0, 0, w - 1, h - 1], radius=h // 2, fill=rgba(colour), outline=OUTLINE, width=2)
    return image


def _check(d):
    image = _disc(d, (60, 150, 70))
    draw = ImageDraw.Draw(image)
    draw.line([(d * 0.25, d * 0.52), (d * 0.43, d * 0.7), (d * 0.76, d * 0.3)], fill=(255, 255, 255, 255),
              width=max(4, d // 10))
    return image


def picture_files(resources):
    files = {}
    login = "image/DailyLoginReward/"
    files[login + "BG_frame.png"] = png_bytes(_plate(1220, 680, (150, 110, 60), radius=30), 32)
    files[login + "BG.png"] = png_bytes(_plate(1200, 660, PANEL, radius=26, alpha=245), 32)
    files[login + "dailyreward_title.png"] = png_bytes(_plate(500, 64, PLATE, radius=14), 32)
    # Its top stands at 0.35 of the board's 660 (231): 226 high, it reaches down past the
    # "x N" counts under the tiles (which end about 9 above the board's bottom).
    files[login + "fullcollection_bg.png"] = png_bytes(_plate(640, 226, (44, 34, 28), radius=16, alpha=235), 32)
    files[login + "day30_bg.png"] = png_bytes(_plate(170, 44, (90, 50, 30), radius=10), 32)
    files[login + "today_flagBG.png"] = png_bytes(_plate(320, 600, (110, 36, 36), radius=18, alpha=245), 32)
    files[login + "tomorrowreward.png"] = png_bytes(_plate(220, 46, (90, 70, 50), radius=10), 32)
    files[login + "claim.png"] = png_bytes(_plate(198, 84, BUTTON), 32)
    files[login + "claim_press.png"] = png_bytes(_plate(198, 84, BUTTON_ON), 32)
    files[login + "claim_dim.png"] = png_bytes(_plate(198, 84, DIM), 32)
    gems = "image/AdventurePrepare/PVEMapPopup/"
    files[gems + "gem_bg.png"] = png_bytes(_plate(180, 180, (40, 60, 90), radius=16), 32)
    files[gems + "gem.png"] = png_bytes(_gem(90), 32)
    files[gems + "Reward.png"] = png_bytes(_plate(140, 36, PLATE, radius=8), 32)

    challenge = "image/DailyChallenge/"
    files[challenge + "BG.png"] = png_bytes(_plate(980, 660, PANEL, radius=26, alpha=245), 32)
    files[challenge + "title.png"] = png_bytes(_plate(500, 56, PLATE, radius=14), 32)
    files[challenge + "reward_BG.png"] = png_bytes(_plate(840, 90, (86, 66, 50), radius=14, alpha=240), 32)
    files[challenge + "icon_BG.png"] = png_bytes(_disc(96, (50, 40, 34)), 32)
    files[challenge + "expbar_bg.png"] = png_bytes(_bar(400, 30, (40, 32, 26)), 16)
    files[challenge + "expbar.png"] = png_bytes(_bar(394, 22, GOLD), 16)
    files[challenge + "reward.png"] = png_bytes(_plate(162, 76, BUTTON), 32)
    files[challenge + "reward_press.png"] = png_bytes(_plate(162, 76, BUTTON_ON), 32)
    files[challenge + "reward_grey.png"] = png_bytes(_plate(162, 76, DIM), 32)
    files[challenge + "gem.png"] = png_bytes(_gem(36), 32)
    files[challenge + "coin.png"] = png_bytes(_disc(34, GOLD), 32)
    files[challenge + "card_icon.png"] = png_bytes(_card_icon(28, 38), 32)
    files[challenge + "icon_complete.png"] = png_bytes(_check(84), 32)
    icons = {
        "Icon_dailyreward.png": (GOLD, "day"), "Icon_leaguepoint.png": ((90, 120, 200), "pts"),
        "Icon_winarow.png": ((200, 110, 50), "row"), "Icon_defeatvardin.png": ((170, 50, 50), "ko"),
        "Icon_winalive.png": ((70, 160, 90), "live"), "Icon_damageoneturn.png": ((210, 80, 40), "dmg"),
        "Icon_damage.png": ((150, 70, 150), "turn"), "icon_all.png": (TEAL, "all"),
    }
    for name, (colour, text) in icons.items():
        files[challenge + name] = png_bytes(_star_icon(80, colour, text), 32)

    prepare = "image/BattlePrepare/"
    files[prepare + "Rank_icon.png"] = png_bytes(_mask(120), 8)
    files[prepare + "daily_challege_bg.png"] = png_bytes(_plate(492, 124, TEAL, radius=20), 32)
    files[prepare + "daily_challege_icon.png"] = png_bytes(_star_icon(90, GOLD), 32)
    return files
