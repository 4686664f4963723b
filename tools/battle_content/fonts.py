"""Bitmap fonts in the BMFont text format, rasterised from Debian's TrueType fonts: white
glyphs with a dark outline on one page, so a label's colour tints them."""

from PIL import Image, ImageDraw, ImageFont

from sheets import png_bytes

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
LIBERATION = "/usr/share/fonts/truetype/liberation2/"

# font file under "font" -> (TrueType file, pixel size, outline width)
FONTS = {
    "KingthingsOrgaica/42s.fnt": (DEJAVU + "DejaVuSerif-Bold.ttf", 42, 3),
    "PlantagenetCherokee/24s.fnt": (LIBERATION + "LiberationSerif-Bold.ttf", 24, 2),
    "PlantagenetCherokee/26s.fnt": (LIBERATION + "LiberationSerif-Bold.ttf", 26, 2),
    "BreeSerifRegular/26.fnt": (DEJAVU + "DejaVuSerifCondensed-Bold.ttf", 26, 2),
}
CHARACTERS = [chr(c) for c in range(32, 127)]
PAGE_WIDTH = 512
SPACING = 2


def bitmap_font(fnt_path, ttf, size, stroke):
    """{fnt path: text, page path: PNG bytes}."""
    face = ImageFont.truetype(ttf, size)
    ascent, descent = face.getmetrics()
    glyphs = []
    for ch in CHARACTERS:
        left, top, right, bottom = face.getbbox(ch, stroke_width=stroke, anchor="la")
        if ch == " ":
            left = top = right = bottom = 0
        glyphs.append((ch, left, top, right - left, bottom - top, int(round(face.getlength(ch))) + stroke))
    x = y = shelf = 0
    places = []
    for _, _, _, w, h, _ in glyphs:
        if x + w > PAGE_WIDTH:
            x, y, shelf = 0, y + shelf + SPACING, 0
        places.append((x, y))
        x += w + SPACING
        shelf = max(shelf, h)
    height = 1
    while height < y + shelf:
        height *= 2
    page = Image.new("RGBA", (PAGE_WIDTH, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(page)
    for (ch, left, top, w, h, _), (px, py) in zip(glyphs, places):
        if w and h:
            draw.text((px - left, py - top), ch, font=face, fill=(255, 255, 255, 255), anchor="la",
                      stroke_width=stroke, stroke_fill=(30, 24, 20, 255))
    page_name = fnt_path.rsplit("/", 1)[-1].replace(".fnt", ".png")
    lines = [
        'info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        'padding=0,0,0,0 spacing=%d,%d outline=%d' % (ttf.rsplit("/", 1)[-1][:-4], size, SPACING, SPACING, stroke),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (
            ascent + descent + 2 * stroke, ascent + stroke, PAGE_WIDTH, height),
        'page id=0 file="%s"' % page_name,
        "chars count=%d" % len(glyphs),
    ]
    for (ch, left, top, w, h, advance), (px, py) in zip(glyphs, places):
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15" % (
            ord(ch), px, py, w, h, left + stroke, top + stroke, advance))
    folder = fnt_path.rsplit("/", 1)[0]
    return {"font/" + fnt_path: "\n".join(lines) + "\n", "font/%s/%s" % (folder, page_name): png_bytes(page, 64)}


def font_files():
    files = {}
    for fnt, (ttf, size, stroke) in FONTS.items():
        files.update(bitmap_font(fnt, ttf, size, stroke))
    return files

