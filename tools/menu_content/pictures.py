"""Placeholder pictures of the start-up, main menu and shop screens: flat shapes with their
captions, sized as the screens lay them out, and the discount bitmap font."""

from PIL import Image, ImageDraw

from art import OUTLINE, canvas, mix, pressed, radial, rgba, star, text_centered
from fonts import DEJAVU, bitmap_font
from sheets import jpeg_bytes, png_bytes

GOLD = (232, 186, 64)
GEM = (80, 200, 240)
DUST = (200, 90, 200)
WOOD = (120, 78, 44)
STONE = (84, 90, 110)


def _plate(w, h, fill, text=None, size=28, radius=14, text_fill=(255, 255, 255)):
    image, draw = canvas(w, h)
    draw.rounded_rectangle([1, 1, w - 2, h - 2], radius=radius, fill=rgba(fill), outline=OUTLINE, width=3)
    draw.rounded_rectangle([6, 6, w - 7, h - 7], radius=max(2, radius - 4), outline=rgba(mix(fill, (255, 255, 255), 0.4)),
                           width=2)
    if text:
        text_centered(draw, (w / 2, h / 2), text, size, fill=text_fill)
    return image


def _crested_plate(w, h, fill, crest_height, crest_on_top):
    """A plate whose body leaves a band for an emblem: the screen sets the label off-centre
    by the band's half height, so it sits in the middle of the body."""
    image, draw = canvas(w, h)
    body = [1, crest_height, w - 2, h - 2] if crest_on_top else [1, 1, w - 2, h - crest_height]
    draw.rounded_rectangle(body, radius=40, fill=rgba(fill), outline=OUTLINE, width=3)
    inner = [body[0] + 5, body[1] + 5, body[2] - 5, body[3] - 5]
    draw.rounded_rectangle(inner, radius=36, outline=rgba(mix(fill, (255, 255, 255), 0.4)), width=2)
    centre_y = crest_height / 2 + 4 if crest_on_top else h - crest_height / 2 - 4
    draw.polygon(star(w / 2, centre_y, crest_height * 0.55, crest_height * 0.25), fill=rgba(mix(fill, (255, 255, 255), 0.3)),
                 outline=OUTLINE)
    return image


def _icon_plate(w, h, fill, icon):
    """A side button with its icon in the upper half: the screen writes the label in the lower half."""
    image = _plate(w, h, fill, None)
    draw = ImageDraw.Draw(image)
    cx, cy, r = w / 2, h * 0.3, h * 0.18
    light = rgba(mix(fill, (255, 255, 255), 0.55))
    if icon == "gift":
        draw.rectangle([cx - r, cy - r * 0.6, cx + r, cy + r], fill=light, outline=OUTLINE, width=2)
        draw.rectangle([cx - r * 1.15, cy - r, cx + r * 1.15, cy - r * 0.5], fill=light, outline=OUTLINE, width=2)
        draw.line([(cx, cy - r), (cx, cy + r)], fill=rgba((200, 40, 40)), width=5)
    else:
        draw.polygon(star(cx, cy, r * 1.2, r * 0.5), fill=light, outline=OUTLINE)
    return image


def _disc(d, fill, text=None, size=20):
    image, draw = canvas(d, d)
    draw.ellipse([1, 1, d - 2, d - 2], fill=rgba(fill), outline=OUTLINE, width=3)
    if text:
        text_centered(draw, (d / 2, d / 2), text, size)
    return image


def _gem(d):
    image, draw = canvas(d, d)
    draw.polygon([(d / 2, 2), (d - 3, d * 0.4), (d / 2, d - 2), (3, d * 0.4)], fill=rgba(GEM), outline=OUTLINE)
    draw.line([(3, d * 0.4), (d - 3, d * 0.4)], fill=(255, 255, 255, 200), width=2)
    return image


def _ring(d, width, colour, marks):
    image, draw = canvas(d, d)
    draw.ellipse([2, 2, d - 3, d - 3], outline=rgba(colour), width=width)
    for k in range(marks):
        import math
        a = 2 * math.pi * k / marks
        r = d / 2 - width / 2 - 2
        x, y = d / 2 + r * math.cos(a), d / 2 + r * math.sin(a)
        draw.ellipse([x - width / 2, y - width / 2, x + width / 2, y + width / 2],
                     fill=rgba(mix(colour, (255, 255, 255), 0.3)), outline=OUTLINE, width=2)
    return image


def _door_half(w, h, upper):
    image, draw = canvas(w, h)
    box = [0, 0, w - 1, 2 * h] if upper else [0, -h, w - 1, h - 1]
    draw.pieslice(box, 180 if upper else 0, 360 if upper else 180, fill=rgba(STONE), outline=OUTLINE, width=3)
    for k in range(1, 4):
        inset = k * w / 9
        b = [box[0] + inset, box[1] + inset, box[2] - inset, box[3] - inset]
        draw.arc(b, 180 if upper else 0, 360 if upper else 180, fill=rgba(mix(STONE, (255, 255, 255), 0.25)), width=3)
    return image


def _background(w, h, top, bottom, title=None):
    image = Image.new("RGB", (w, h))
    draw = ImageDraw.Draw(image)
    for y in range(h):
        draw.line([(0, y), (w, y)], fill=mix(top, bottom, y / (h - 1)))
    if title:
        text_centered(draw, (w / 2, h * 0.3), title, 64, fill=(255, 255, 255))
    return image


def _bar_face(w, h, colour, caption):
    return _plate(w, h, colour, caption, 30, radius=24)


def loading_files():
    files = {}
    files["image/Loading/loading_iphone.jpg"] = jpeg_bytes(_background(1334, 750, (30, 36, 70), (12, 10, 20)))
    logo, draw = canvas(520, 200)
    draw.rounded_rectangle([4, 30, 515, 170], radius=30, fill=rgba((70, 50, 110)), outline=OUTLINE, width=4)
    text_centered(draw, (260, 100), "QUELLMOOR", 64, fill=(255, 230, 150))
    files["image/Loading/logo.png"] = png_bytes(logo, 64)
    files["image/Loading/loadingbar_bg.png"] = png_bytes(_plate(620, 36, (30, 30, 40), radius=16), 32)
    bar, draw = canvas(600, 24)
    draw.rounded_rectangle([0, 0, 599, 23], radius=11, fill=rgba((90, 210, 110)), outline=OUTLINE, width=2)
    files["image/Loading/loadingbar.png"] = png_bytes(bar, 32)
    files["image/OptionTag.png"] = png_bytes(_plate(494, 94, (220, 220, 210)), 32)
    return files


def menu_files():
    files = {}
    bg = _background(1334, 750, (46, 60, 96), (20, 18, 34))
    files["image/MainMenu/BG.png"] = png_bytes(bg, 128)
    glow = radial(700, (110, 120, 200), 150)
    files["image/MainMenu/bg_characterring_bg.png"] = png_bytes(glow, 64)
    files["image/MainMenu/bg_characterring_temp.png"] = png_bytes(_ring(660, 70, (150, 110, 70), 12), 64)
    files["image/MainMenu/BG_ring.png"] = png_bytes(_ring(560, 18, (200, 170, 90), 24), 64)
    files["image/MainMenu/upperpartdoor.png"] = png_bytes(_door_half(460, 230, True), 32)
    files["image/MainMenu/lowerpartdoor.png"] = png_bytes(_door_half(460, 230, False), 32)
    # The play label sits 30 below the button's centre, the adventures label 30 above it.
    play = _crested_plate(407, 200, (236, 196, 96), 60, crest_on_top=True)
    adventure = _crested_plate(407, 200, (150, 196, 110), 60, crest_on_top=False)
    files["image/MainMenu/play_button.png"] = png_bytes(play, 64)
    files["image/MainMenu/play_on.png"] = png_bytes(pressed(play), 64)
    files["image/MainMenu/Adventure_button.png"] = png_bytes(adventure, 64)
    files["image/MainMenu/adventure_on.png"] = png_bytes(pressed(adventure), 64)
    center, draw = canvas(120, 60)
    draw.polygon(star(60, 30, 28, 12), fill=rgba(GOLD), outline=OUTLINE)
    files["image/MainMenu/center.png"] = png_bytes(center, 32)
    files["image/MainMenu/myheroes.png"] = png_bytes(_bar_face(600, 150, (96, 70, 140), None), 64)
    files["image/MainMenu/skillunlock.png"] = png_bytes(_bar_face(600, 150, (150, 70, 60), None), 64)
    files["image/MainMenu/myheroes_icon.png"] = png_bytes(_disc(130, (180, 140, 220), "HERO", 26), 64)
    files["image/MainMenu/skillunlock_icon.png"] = png_bytes(_disc(130, GOLD, "DRAW", 26), 64)
    files["image/MainMenu/btn_chatbox.png"] = png_bytes(_plate(84, 57, (70, 110, 160), "Chat", 18), 32)
    files["image/MainMenu/option.png"] = png_bytes(_plate(119, 51, (90, 90, 100), "Options", 18), 32)
    files["image/MainMenu/rec.png"] = png_bytes(_plate(119, 71, (160, 40, 40), "REC", 22), 32)
    files["image/DailyLoginReward/reward.png"] = png_bytes(_icon_plate(221, 135, (190, 120, 50), "gift"), 32)
    files["image/DailyChallenge/daily_challenge_button.png"] = png_bytes(_icon_plate(221, 93, (60, 130, 120), "star"), 32)
    return files


def currency_files():
    files = {}
    files["image/General_UI/top_bg.png"] = png_bytes(_plate(200, 56, (24, 24, 34), radius=26), 32)
    on, draw = canvas(200, 56)
    draw.rounded_rectangle([1, 1, 198, 54], radius=26, outline=(255, 230, 120, 255), width=4)
    files["image/General_UI/top_bg_on.png"] = png_bytes(on, 16)
    files["image/General_UI/gem.png"] = png_bytes(_gem(52), 32)
    files["image/General_UI/gold.png"] = png_bytes(_disc(46, GOLD, "G", 22), 32)
    files["image/General_UI/Group_150.png"] = png_bytes(_disc(46, DUST, "D", 22), 32)
    files["image/General_UI/skill_token.png"] = png_bytes(_disc(46, (120, 200, 120), "T", 22), 32)
    plus = _disc(44, (70, 170, 70), "+", 30)
    files["image/General_UI/plus.png"] = png_bytes(plus, 32)
    files["image/General_UI/plus_on.png"] = png_bytes(pressed(plus), 32)
    files["image/General_UI/notice.png"] = png_bytes(_disc(30, (220, 40, 40), "!", 18), 16)
    return files


def card_view_files():
    """The pieces of the large card view and the deck tile; the frames are the battle's."""
    files = {}
    for n in (1, 2):
        image, draw = canvas(40 * n + 8, 40)
        for k in range(n):
            draw.polygon(star(24 + 40 * k, 20, 18, 8), fill=rgba(GOLD), outline=OUTLINE)
        files["image/General_UI/CardFrames/%s.png" % ("1star" if n == 1 else "2stars")] = png_bytes(image, 32)
    heart, draw = canvas(36, 34)
    draw.ellipse([1, 1, 18, 18], fill=rgba((220, 60, 70)))
    draw.ellipse([17, 1, 34, 18], fill=rgba((220, 60, 70)))
    draw.polygon([(2, 12), (34, 12), (18, 33)], fill=rgba((220, 60, 70)))
    files["image/General_UI/CardFrames/life.png"] = png_bytes(heart, 16)
    sword, draw = canvas(36, 36)
    draw.line([(6, 30), (30, 6)], fill=rgba((200, 200, 210)), width=6)
    draw.line([(4, 22), (14, 32)], fill=rgba((150, 110, 60)), width=5)
    files["image/General_UI/CardFrames/sword.png"] = png_bytes(sword, 16)
    files["image/General_UI/mana.png"] = png_bytes(_disc(46, (60, 110, 220)), 32)
    files["image/General_UI/maximum.png"] = png_bytes(_plate(160, 56, (170, 40, 40), None, radius=20), 32)
    files["image/General_UI/Card_number.png"] = png_bytes(_plate(120, 44, (40, 34, 30), None, radius=16), 32)
    inf, draw = canvas(56, 30)
    draw.ellipse([2, 4, 28, 26], outline=rgba((255, 231, 180)), width=5)
    draw.ellipse([28, 4, 54, 26], outline=rgba((255, 231, 180)), width=5)
    files["image/General_UI/infinity.png"] = png_bytes(inf, 16)
    files["image/General_UI/CardGlowCover.png"] = png_bytes(radial(300, (255, 250, 200), 220), 32)
    for suffix, colour in (("", (120, 100, 80)), ("_dust", DUST), ("_gold", GOLD), ("_blue", (70, 110, 200))):
        files["image/General_UI/cardBG%s.png" % suffix] = png_bytes(_plate(240, 320, colour, None, radius=12), 32)
        files["image/General_UI/skillicon_frame%s.png" % suffix] = png_bytes(
            _plate(240, 64, mix(colour, (0, 0, 0), 0.2), None, radius=14), 32)
    tile = _plate(100, 130, (60, 54, 70), None, radius=10)
    files["image/CharacterDetail/Edit_card_bg.png"] = png_bytes(tile, 32)
    frame, draw = canvas(100, 130)
    draw.rounded_rectangle([1, 1, 98, 128], radius=10, outline=rgba((200, 170, 110)), width=4)
    files["image/CharacterDetail/Edit_card_frame.png"] = png_bytes(frame, 16)
    return files


def picture_files():
    files = {}
    for part in (loading_files(), menu_files(), currency_files(), card_view_files()):
        files.update(part)
    return files


def font_files():
    """The discount badge's digits: a bitmap font of its own."""
    return bitmap_font("DiscountFont/DISCOUNTFONT.fnt", DEJAVU + "DejaVuSans-Bold.ttf", 64, 4)
