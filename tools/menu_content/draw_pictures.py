"""Placeholder pictures of the card-draw shop and its reveal popups: the chests' opening
sheets, the light-ray sheets, panels, buttons and the auto-insert panel."""

import math

from PIL import Image, ImageDraw

from art import OUTLINE, canvas, mix, pressed, radial, rgba, text_centered
from pictures import DUST, GEM, GOLD, _disc, _plate
from sheets import png_bytes, sheet
import texts

CHEST_FRAMES = 17
RAY_FRAMES = 15
GOLD_SHEETS = 4
GEM_SHEETS = 6


# The language plate: twice the selected row's height above the list's bottom (101.5) and the margin (7).
LANGUAGE_PLATE_HEIGHT = 217


def _chest(frame, body, trim):
    """A chest whose lid opens over the 17 frames; light spills out as it opens."""
    image, draw = canvas(220, 220)
    open_part = (frame - 1) / (CHEST_FRAMES - 1)
    if open_part > 0.3:
        glow = radial(200, (255, 240, 170), int(255 * open_part))
        image.alpha_composite(glow, (10, 0))
    draw.rounded_rectangle([30, 100, 190, 200], radius=12, fill=rgba(body), outline=OUTLINE, width=4)
    draw.rectangle([30, 140, 190, 152], fill=rgba(trim))
    lift = int(70 * open_part)
    draw.rounded_rectangle([26, 70 - lift, 194, 104 - lift // 3], radius=14, fill=rgba(mix(body, (255, 255, 255), 0.15)),
                           outline=OUTLINE, width=4)
    draw.rectangle([98, 130, 122, 162], fill=rgba(trim), outline=OUTLINE, width=2)
    return image


def _chest_frame_name(prefix, number):
    return "%s_000%02d.png" % (prefix, number)


def _chest_sheets(prefix, sheets, body, trim):
    files = {}
    per = math.ceil(CHEST_FRAMES / sheets)
    for s in range(sheets):
        numbers = range(1 + s * per, min(CHEST_FRAMES, (s + 1) * per) + 1)
        frames = [(_chest_frame_name(prefix, n), _chest(n, body, trim)) for n in numbers]
        files.update(sheet("image/SkillUnlock/%s%d.plist" % (prefix, s), frames, 64))
    return files


def _ray(frame, colour):
    image, draw = canvas(60, 300)
    pulse = 0.6 + 0.4 * math.sin(frame / RAY_FRAMES * 2 * math.pi)
    draw.polygon([(30, 299), (4, 0), (56, 0)], fill=rgba(colour, int(120 * pulse)))
    draw.polygon([(30, 299), (20, 0), (40, 0)], fill=rgba((255, 255, 255), int(140 * pulse)))
    return image


def _ray_sheet(name, word, colour):
    frames = [("Light Flare_%s_render_%02d.png" % (word, n), _ray(n, colour)) for n in range(RAY_FRAMES)]
    return sheet("image/Draw/%s.plist" % name, frames, 64)


def _panel(w, h, colour, title=None):
    return _plate(w, h, colour, title, 30, radius=18)


def draw_shop_files():
    files = {}
    files.update(_chest_sheets("Draw_GoldCard", GOLD_SHEETS, (150, 100, 40), GOLD))
    files.update(_chest_sheets("Draw_GemCard", GEM_SHEETS, (60, 70, 140), GEM))
    # The gem chest's first frame on its own: the tutorial popup's blue-shield button shows it.
    files["image/SkillUnlock/%s" % _chest_frame_name("Draw_GemCard", 1)] = png_bytes(_chest(1, (60, 70, 140), GEM), 64)
    files.update(_ray_sheet("BgEfxGold", "gold", GOLD))
    files.update(_ray_sheet("BgEfxGem", "Gem", GEM))
    files.update(_ray_sheet("BgEfxNewHero", "newCharacter", (255, 200, 255)))
    folder = "image/SkillUnlock/"
    files[folder + "commoncard_bg.png"] = png_bytes(_panel(620, 560, (70, 56, 40)), 32)
    files[folder + "gold_card_draw_bg.png"] = png_bytes(_panel(600, 300, (120, 90, 40)), 32)
    files[folder + "gem_card_draw_bg.png"] = png_bytes(_panel(600, 300, (50, 70, 130)), 32)
    files[folder + "card_title_gold.png"] = png_bytes(_panel(420, 60, (170, 120, 40)), 32)
    files[folder + "card_title_gem.png"] = png_bytes(_panel(420, 60, (60, 100, 170)), 32)
    files[folder + "gold_button_bg.png"] = png_bytes(_panel(460, 130, (60, 46, 30)), 32)
    files[folder + "gem_button_bg.png"] = png_bytes(_panel(460, 130, (30, 40, 70)), 32)
    for name, size, colour in (("goldcardbuy1", (167, 91), GOLD), ("goldcardbuy10", (224, 113), GOLD),
                               ("gemcard_buy1", (167, 91), GEM), ("gemcard_buy10", (224, 113), GEM)):
        face = _plate(size[0], size[1], colour, None, radius=16)
        files[folder + name + ".png"] = png_bytes(face, 32)
        down = "_copy" if name == "goldcardbuy1" else "_press"
        files[folder + name + down + ".png"] = png_bytes(pressed(face), 32)
    files[folder + "10off_bg.png"] = png_bytes(_plate(110, 40, (200, 40, 40), None, radius=12), 16)
    files[folder + "title.png"] = png_bytes(_plate(480, 64, (40, 30, 50), None, radius=16), 32)
    button = _plate(212, 67, (90, 70, 110), None, radius=16)
    files[folder + "dropinfo_dustshop_button.png"] = png_bytes(button, 32)
    files[folder + "dropinfo_dustshop_button_press.png"] = png_bytes(pressed(button), 32)
    files[folder + "DUSTICON.png"] = png_bytes(_disc(40, DUST, "D", 18), 16)
    glass, draw = canvas(40, 40)
    draw.ellipse([3, 3, 27, 27], outline=rgba((230, 230, 240)), width=5)
    draw.line([(24, 24), (37, 37)], fill=rgba((230, 230, 240)), width=6)
    files[folder + "magnifyglass.png"] = png_bytes(glass, 16)
    back = _plate(192, 80, (90, 60, 50), "Back", 28)
    files["image/General_UI/back_button.png"] = png_bytes(back, 32)
    files["image/General_UI/back_button_on.png"] = png_bytes(pressed(back), 32)
    files["image/General_UI/discount_draw_bg.png"] = png_bytes(_plate(230, 150, (190, 30, 40), None, radius=20), 32)
    shadow, draw = canvas(160, 50)
    draw.ellipse([0, 0, 159, 49], fill=(0, 0, 0, 110))
    files["image/General_UI/character_shadow.png"] = png_bytes(shadow, 16)
    # the event hero's picture: only the fallback hero's, so every other hero shows it
    event = Image.new("RGBA", (640, 560))
    draw = ImageDraw.Draw(event)
    for y in range(560):
        draw.line([(0, y), (639, y)], fill=rgba(mix((90, 40, 110), (20, 16, 40), y / 559)))
    text_centered(draw, (320, 200), "EVENT HERO", 48, fill=(255, 220, 150))
    files["image/Hero/Pic/EventBG/1012.png"] = png_bytes(event, 64)
    full = Image.new("RGB", (420, 556), (60, 50, 80))
    text_centered(ImageDraw.Draw(full), (210, 278), "HERO", 64)
    from sheets import jpeg_bytes
    files["image/Hero/Pic/Full/1001.jpg"] = jpeg_bytes(full)
    draw_folder = "image/Draw/"
    play = _disc(150, (200, 40, 40), ">", 60)
    files[draw_folder + "play_button.png"] = png_bytes(play, 32)
    files[draw_folder + "play_button_press.png"] = png_bytes(pressed(play), 32)
    frame, draw = canvas(440, 580)
    draw.rounded_rectangle([2, 2, 437, 577], radius=18, outline=rgba(GOLD), width=10)
    files[draw_folder + "protrait_frame.png"] = png_bytes(frame, 16)
    tick = _plate(200, 87, (60, 160, 70), "OK", 34)
    files[draw_folder + "tick.png"] = png_bytes(tick, 32)
    files[draw_folder + "tick_press.png"] = png_bytes(pressed(tick), 32)
    buy = _plate(155, 64, (70, 140, 200), None, radius=14)
    files[draw_folder + "BUY1.png"] = png_bytes(buy, 32)
    files[draw_folder + "BUY1_Press.png"] = png_bytes(pressed(buy), 32)
    files[draw_folder + "insert panel.png"] = png_bytes(_plate(900, 150, (40, 34, 52), None, radius=22), 32)
    return files


def gem_shop_files():
    files = {}
    folder = "image/IAP/"
    files[folder + "Popup_BG.png"] = png_bytes(_plate(760, 640, (40, 36, 56), None, radius=26), 32)
    row = _plate(640, 140, (70, 60, 90), None, radius=18)
    files[folder + "Gem_BG.png"] = png_bytes(row, 32)
    files[folder + "Gem_BG_Press.png"] = png_bytes(pressed(row), 32)
    files[folder + "Icon_BG.png"] = png_bytes(_disc(120, (30, 26, 40)), 32)
    for k, name in enumerate(("Pile", "Pouch", "Bag", "Box", "Chest")):
        icon, draw = canvas(100, 100)
        for g in range(k + 1):
            x, y = 20 + (g % 3) * 22, 58 - (g // 3) * 24
            draw.polygon([(x + 14, y), (x + 28, y + 14), (x + 14, y + 30), (x, y + 14)], fill=rgba(GEM), outline=OUTLINE)
        suffix = "_" if name == "Chest" else ""
        files[folder + "icon_%s_of_gem%s.png" % (name, suffix)] = png_bytes(icon, 32)
    files[folder + "Discount_BG.png"] = png_bytes(_plate(110, 48, (200, 40, 40), None, radius=14), 16)
    close = _disc(85, (170, 50, 50), "X", 36)
    files["image/Option/X.png"] = png_bytes(close, 32)
    files["image/Option/X_on.png"] = png_bytes(pressed(close), 32)
    return files


def dust_shop_files():
    files = {}
    folder = "image/DustShop/"
    frame, draw = canvas(1334, 60)
    draw.rectangle([0, 10, 1333, 50], fill=rgba((60, 40, 60)), outline=OUTLINE, width=3)
    files[folder + "FRAME.png"] = png_bytes(frame, 16)
    files[folder + "dot.png"] = png_bytes(_disc(20, (200, 200, 210)), 16)
    files[folder + "dot_on.png"] = png_bytes(_disc(24, DUST), 16)
    for name, points in (("Left_arrow", [(80, 10), (80, 86), (14, 48)]), ("right_arrow", [(16, 10), (16, 86), (82, 48)])):
        arrow, draw = canvas(96, 97)
        draw.polygon(points, fill=rgba((220, 200, 150)), outline=OUTLINE)
        files[folder + name + ".png"] = png_bytes(arrow, 16)
        files[folder + name + "_press.png"] = png_bytes(pressed(arrow), 16)
    sell = _plate(318, 115, (150, 60, 150), None, radius=24)
    files[folder + "sell_all_btn.png"] = png_bytes(sell, 32)
    files[folder + "sell_all_btn_on.png"] = png_bytes(pressed(sell), 32)
    files[folder + "X3.png"] = png_bytes(_disc(64, (40, 30, 50)), 16)
    files[folder + "sell_all_bg.png"] = png_bytes(_plate(1029, 520, (44, 34, 54), None, radius=26), 32)
    files[folder + "sell_all_earn_dust_bg.png"] = png_bytes(_plate(380, 56, (24, 20, 30), None, radius=20), 16)
    card_frame, draw = canvas(133, 192)
    draw.rounded_rectangle([1, 1, 131, 190], radius=12, outline=rgba((210, 180, 120)), width=5)
    files[folder + "sell_all_card_frame.png"] = png_bytes(card_frame, 16)
    mask, draw = canvas(125, 184)
    draw.rounded_rectangle([0, 0, 124, 183], radius=12, fill=(255, 255, 255, 255))
    files[folder + "sell_all_card_mask.png"] = png_bytes(mask, 4)
    files[folder + "sell_all_card_bottom.png"] = png_bytes(_plate(110, 40, (30, 26, 36), None, radius=12), 16)
    shop = _plate(240, 141, (110, 60, 130), None, radius=22)
    files["image/RatePopUp/button_shop.png"] = png_bytes(shop, 32)
    files["image/RatePopUp/button_shop_Push.png"] = png_bytes(pressed(shop), 32)
    files["image/BattlePrepare/dust_icon.png"] = png_bytes(_disc(46, DUST, "D", 22), 16)
    files["image/General_Popup/yesno_button_disable.png"] = png_bytes(_plate(225, 80, (90, 90, 90), None, radius=18), 16)
    from sheets import jpeg_bytes
    for hero in range(1001, 1024):
        art = Image.new("RGB", (1334, 700))
        draw = ImageDraw.Draw(art)
        base = ((hero * 53) % 120 + 40, (hero * 29) % 100 + 30, (hero * 71) % 120 + 60)
        for y in range(700):
            draw.line([(0, y), (1333, y)], fill=mix(base, (10, 10, 16), y / 699))
        text_centered(draw, (900, 260), "HERO %d" % hero, 72, fill=(255, 255, 255))
        files["image/Hero/Pic/DustShopBG/%d.jpg" % hero] = jpeg_bytes(art, 60)
    return files


def option_files():
    files = {}
    folder = "image/Option/"
    files[folder + "playername.png"] = png_bytes(_plate(800, 90, (30, 26, 40), None, radius=20), 32)
    edit = _plate(163, 72, (90, 120, 70), None, radius=16)
    files[folder + "Edit_button.png"] = png_bytes(edit, 32)
    files[folder + "edit_ON.png"] = png_bytes(pressed(edit), 32)
    for name, word, size in (("music", "Music", (162, 109)), ("sound", "Sound", (162, 109)),
                             ("video_button", "Camera", (162, 108))):
        on = _plate(size[0], size[1], (70, 150, 80), word, 24, radius=20)
        off = _plate(size[0], size[1], (110, 60, 60), word + " off", 20, radius=20)
        files[folder + name + "_on.png"] = png_bytes(on, 32)
        files[folder + name + "_off.png"] = png_bytes(off, 32)
    files[folder + "info.png"] = png_bytes(_disc(60, (60, 110, 200), "i", 30), 16)
    for name, colour in (("language", (70, 90, 150)), ("support", (120, 90, 60))):
        face = _plate(404, 99, colour, None, radius=22)
        files[folder + name + ".png"] = png_bytes(face, 32)
        files[folder + name + "_on.png"] = png_bytes(pressed(face), 32)
    files[folder + "facebook.png"] = png_bytes(_plate(68, 68, (60, 90, 170), "f", 36, radius=14), 16)
    files[folder + "gamecentre.png"] = png_bytes(_disc(68, (80, 170, 90), "G", 30), 16)
    files[folder + "Language/BG.png"] = png_bytes(_plate(460, 420, (40, 36, 56), None, radius=24), 32)
    # The list inside the plate (a margin of 7) holds the selected row 101.5 above its
    # bottom edge: the plate is as high as puts that row in its middle, where the dim
    # picture draws the selection frame, one row (71) high.
    height = LANGUAGE_PLATE_HEIGHT
    middle = height / 2
    files[folder + "Language/Language.png"] = png_bytes(_plate(380, height, (20, 18, 28), None, radius=16), 16)
    dim, draw = canvas(380, height)
    for y in range(height):
        edge = min(y, height - 1 - y) / middle
        alpha = int(200 * max(0.0, 1 - edge * 1.6))
        draw.line([(0, y), (379, y)], fill=(0, 0, 0, alpha))
    draw.rectangle([10, round(middle - 36), 369, round(middle + 36)], outline=rgba(GOLD), width=3)
    files[folder + "Language/Language_dim.png"] = png_bytes(dim, 32)
    return files


def rank_files():
    files = {}
    folder = "image/BattlePrepare/LGF/"
    files[folder + "BG.png"] = png_bytes(_plate(961, 570, (46, 36, 30), None, radius=26), 32)
    files[folder + "globe_icon.png"] = png_bytes(_disc(56, (60, 120, 190), "W", 24), 16)
    award, draw = canvas(60, 60)
    draw.polygon([(30, 2), (58, 20), (48, 58), (12, 58), (2, 20)], fill=rgba(GOLD), outline=OUTLINE)
    files[folder + "award_league.png"] = png_bytes(award, 16)
    files[folder + "award_league_small.png"] = png_bytes(award.resize((40, 40)), 16)
    tab = _plate(190, 83, (80, 60, 44), None, radius=18)
    files[folder + "tab_normal.png"] = png_bytes(tab, 32)
    files[folder + "tab_on.png"] = png_bytes(_plate(190, 83, (170, 120, 60), None, radius=18), 32)
    own, draw = canvas(933, 54)
    draw.rectangle([0, 0, 932, 53], fill=(90, 70, 20, 255))
    files[folder + "playerrow_add.png"] = png_bytes(own, 16)
    dim, draw = canvas(933, 54)
    draw.rectangle([0, 0, 932, 53], fill=(0, 0, 0, 90))
    files[folder + "bg_dim.png"] = png_bytes(dim, 16)
    for rank, colour in ((1, GOLD), (2, (200, 200, 210)), (3, (190, 120, 60))):
        files[folder + "rank_icon_%d.png" % rank] = png_bytes(_disc(50, colour, str(rank), 24), 16)
    files[folder + "info.png"] = png_bytes(_disc(28, (60, 110, 200), "i", 16), 16)
    files[folder + "team_bg.png"] = png_bytes(_plate(560, 120, (30, 26, 36), None, radius=18), 16)
    files[folder + "league_bg.png"] = png_bytes(_plate(934, 380, (36, 30, 44), None, radius=20), 32)
    files[folder + "league_reward_bg.png"] = png_bytes(_plate(420, 80, (60, 44, 30), None, radius=16), 16)
    files[folder + "league_calender_icon.png"] = png_bytes(_plate(40, 40, (200, 60, 60), "31", 16, radius=6), 16)
    divider, draw = canvas(6, 220)
    draw.rectangle([0, 0, 5, 219], fill=(200, 170, 110, 160))
    files[folder + "league_divider.png"] = png_bytes(divider, 8)
    colours = [(150, 110, 70), (170, 170, 180), (220, 180, 60), (80, 180, 200), (170, 80, 200), (220, 60, 60)]
    for t, colour in enumerate(colours, start=1):
        files["image/General_UI/LeagueIcon2/%d_1.png" % t] = png_bytes(_disc(180, colour), 32)
        mark, draw = canvas(180, 180)
        text_centered(draw, (90, 90), str(t), 80)
        files["image/General_UI/LeagueIcon2/%d_M.png" % t] = png_bytes(mark, 16)
    files.update(sheet("image/CharacterScreen/CharacterEquipCard.plist",
                       [("LEVELICON.png", _disc(40, (60, 140, 200)))], 16))
    files["image/EditTeam/charactericon_bg.png"] = png_bytes(_plate(120, 120, (60, 50, 70), None, radius=16), 16)
    owlbear = _plate(220, 260, (120, 90, 60), "Owlbear", 30, radius=40)
    files["image/Tutorial/characters/owlbear.png"] = png_bytes(owlbear, 32)
    return files


def drop_info_files():
    files = {}
    folder = "image/Draw/DropInfo/"
    files[folder + "bg.png"] = png_bytes(_plate(951, 528, (40, 34, 50), None, radius=24), 32)
    glass, draw = canvas(48, 48)
    draw.ellipse([4, 4, 32, 32], outline=rgba((240, 220, 160)), width=5)
    draw.line([(28, 28), (44, 44)], fill=rgba((240, 220, 160)), width=6)
    files[folder + "searchIcon.png"] = png_bytes(glass, 16)
    mask, draw = canvas(104, 134)
    draw.rounded_rectangle([0, 0, 103, 133], radius=10, fill=(255, 255, 255, 255))
    files[folder + "card_mask.png"] = png_bytes(mask, 4)
    files[folder + "5x-icon.png"] = png_bytes(_disc(44, (220, 60, 60), "5x", 18), 16)
    files[folder + "dot.png"] = png_bytes(_disc(20, (200, 200, 210)), 16)
    return files



def sale_package_files():
    files = {}
    folder = "image/StarterPackage/"
    for key in texts.SALE_PACKAGE_KEYS:
        files[folder + "%s_banner.png" % key] = png_bytes(_plate(321, 124, (150, 60, 120), None, radius=16), 32)
        files[folder + "%s_bg.png" % key] = png_bytes(_plate(900, 560, (60, 40, 80), None, radius=26), 32)
    border, draw = canvas(393, 142)
    draw.rounded_rectangle([30, 4, 362, 138], radius=18, outline=rgba(GOLD), width=6)
    files[folder + "Starter_package_border.png"] = png_bytes(border, 16)
    files[folder + "Starterpackage_TITLE_bg.png"] = png_bytes(_plate(420, 60, (110, 50, 90), None, radius=12), 16)
    cross, draw = canvas(160, 40)
    draw.line([(4, 34), (156, 6)], fill=rgba((230, 40, 40)), width=5)
    files[folder + "cross.png"] = png_bytes(cross, 16)
    arrow, draw = canvas(90, 60)
    draw.polygon([(0, 20), (55, 20), (55, 4), (88, 30), (55, 56), (55, 40), (0, 40)], fill=rgba((32, 200, 79)), outline=OUTLINE)
    files[folder + "ARROW.png"] = png_bytes(arrow, 16)
    files[folder + "75off_BG.png"] = png_bytes(_disc(130, (210, 40, 40)), 16)
    buy = _plate(209, 95, (40, 150, 60), None, radius=18)
    files[folder + "buy.png"] = png_bytes(buy, 32)
    files[folder + "buy_press.png"] = png_bytes(pressed(buy), 32)
    gold, draw = canvas(70, 70)
    draw.ellipse([4, 4, 66, 66], fill=rgba(GOLD), outline=OUTLINE, width=3)
    files[folder + "gold_icon.png"] = png_bytes(gold, 16)
    gem, draw = canvas(70, 70)
    draw.polygon([(35, 4), (66, 35), (35, 66), (4, 35)], fill=rgba(GEM), outline=OUTLINE)
    files[folder + "gem_icon.png"] = png_bytes(gem, 16)
    return files
