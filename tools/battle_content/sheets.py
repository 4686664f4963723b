"""Sprite sheets: frames packed into one PNG with a property list (format 2) naming them."""

import io

from PIL import Image

from content import HEADER

PADDING = 2
MAX_WIDTH = 1024


def png_bytes(image, colours=None):
    """PNG of an image; with colours, a palette image of at most that many colours (smaller files)."""
    if colours:
        image = image.convert("RGBA").quantize(colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    out = io.BytesIO()
    image.save(out, "PNG", optimize=False, compress_level=9)
    return out.getvalue()


def jpeg_bytes(image, quality=80):
    out = io.BytesIO()
    image.convert("RGB").save(out, "JPEG", quality=quality)
    return out.getvalue()


def _layout(sizes):
    """Shelf packing in the given order: (x, y) per frame and the sheet size."""
    x = y = shelf = width = 0
    places = []
    for w, h in sizes:
        if x and x + w > MAX_WIDTH:
            x, y, shelf = 0, y + shelf + PADDING, 0
        places.append((x, y))
        x += w + PADDING
        shelf = max(shelf, h)
        width = max(width, x - PADDING)
    return places, (width, y + shelf)


def _plist(frames, places, size, texture):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- %s -->" % HEADER,
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>",
    ]
    for (name, image), (x, y) in zip(frames, places):
        w, h = image.size
        lines += [
            "        <key>%s</key>" % name, "        <dict>",
            "            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
            "            <key>offset</key><string>{0,0}</string>",
            "            <key>rotated</key><false/>",
            "            <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>" % (w, h),
            "            <key>sourceSize</key><string>{%d,%d}</string>" % (w, h),
            "        </dict>",
        ]
    lines += [
        "    </dict>", "    <key>metadata</key>", "    <dict>",
        "        <key>format</key><integer>2</integer>",
        "        <key>realTextureFileName</key><string>%s</string>" % texture,
        "        <key>size</key><string>{%d,%d}</string>" % size,
        "        <key>textureFileName</key><string>%s</string>" % texture,
        "    </dict>", "</dict>", "</plist>",
    ]
    return "\n".join(lines) + "\n"


def sheet(plist_path, frames, colours=128):
    """Files of one sheet: {plist path: text, png path: bytes}. frames: [(frame name, image)]."""
    names = [name for name, _ in frames]
    if len(set(names)) != len(names):
        raise ValueError("%s: two frames share a name" % plist_path)
    places, size = _layout([image.size for _, image in frames])
    canvas = Image.new("RGBA", size, (0, 0, 0, 0))
    for (_, image), place in zip(frames, places):
        canvas.paste(image, place)
    png_path = plist_path[:-len(".plist")] + ".png"
    texture = png_path.rsplit("/", 1)[-1]
    return {plist_path: _plist(frames, places, size, texture), png_path: png_bytes(canvas, colours)}
