#!/usr/bin/env python3
"""Writes the engine demo's placeholder content beside this script: a sprite sheet
(.plist + .png, with a rotated frame and names with spaces), a nine-patch panel, a round
stencil mask, a checker image, a bitmap font (.fnt + page) and the grey-scale shaders.
Standard library only; run it again after changing it."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); rows from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(png)


# ---- sprite sheet: three 64x64 frames, the third stored turned 90 degrees clockwise.
SHEET_W, SHEET_H = 256, 128
FRAMES = [
    # name, x, y, w, h (upright size), rotated, colour
    ('hero 1.png', 0, 0, 64, 64, False, (230, 60, 60)),
    ('hero 2.png', 64, 0, 64, 64, False, (60, 200, 80)),
    ('gem.png', 128, 0, 48, 64, True, (70, 110, 240)),  # occupies 64 x 48 in the sheet
]


def sheet_pixel(x, y):
    for name, fx, fy, fw, fh, rotated, colour in FRAMES:
        rw, rh = (fh, fw) if rotated else (fw, fh)
        if fx <= x < fx + rw and fy <= y < fy + rh:
            # Upright coordinates of this texel (inverse of the clockwise turn).
            if rotated:
                ux, uy = y - fy, fh - 1 - (x - fx)
            else:
                ux, uy = x - fx, y - fy
            # A lighter top band marks "up" so a wrongly turned frame shows.
            if uy < fh // 4:
                return (255, 255, 255, 255)
            border = ux < 3 or uy < 3 or ux >= fw - 3 or uy >= fh - 3
            return (0, 0, 0, 255) if border else colour + (255,)
    return (0, 0, 0, 0)


write_png('demo_sheet.png', SHEET_W, SHEET_H, sheet_pixel)

entries = []
for name, fx, fy, fw, fh, rotated, _ in FRAMES:
    entries.append(f"""    <key>{name}</key>
    <dict>
      <key>frame</key><string>{{{{{fx},{fy}}},{{{fw},{fh}}}}}</string>
      <key>offset</key><string>{{0,0}}</string>
      <key>rotated</key><{'true' if rotated else 'false'}/>
      <key>sourceColorRect</key><string>{{{{0,0}},{{{fw},{fh}}}}}</string>
      <key>sourceSize</key><string>{{{fw},{fh}}}</string>
    </dict>""")
with open(os.path.join(HERE, 'demo_sheet.plist'), 'w') as f:
    f.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
{chr(10).join(entries)}
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>demo_sheet.png</string>
    <key>size</key><string>{{{SHEET_W},{SHEET_H}}}</string>
  </dict>
</dict>
</plist>
""")

# ---- nine-patch panel: 48x48, 12-pixel dark frame around a light centre.
write_png('panel.png', 48, 48, lambda x, y: (40, 40, 60, 255) if min(x, y, 47 - x, 47 - y) < 12
          else (210, 200, 170, 255))

# ---- round stencil mask: opaque disc, transparent outside, soft edge.
def mask_pixel(x, y):
    d = ((x - 63.5) ** 2 + (y - 63.5) ** 2) ** 0.5
    alpha = 255 if d < 56 else 0 if d > 62 else int(255 * (62 - d) / 6)
    return (255, 255, 255, alpha)


write_png('round_mask.png', 128, 128, mask_pixel)

# ---- checker content for the clipping node, and a pure red square for the grey shader.
write_png('checker.png', 160, 160, lambda x, y: (250, 200, 40, 255) if (x // 20 + y // 20) % 2 else
          (240, 120, 20, 255))
write_png('red_square.png', 96, 96, lambda x, y: (220, 30, 30, 255))

# ---- bitmap font: digits and capitals drawn from a 5x7 pattern, 4 pixels per dot.
GLYPHS = {
    '0': ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    '1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    '2': ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    '3': ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    '4': ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    '5': ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    '6': ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    '7': ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    '8': ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    '9': ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'C': ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
}
DOT = 4
CELL_W, CELL_H = 5 * DOT, 7 * DOT
PAGE_W, PAGE_H = 256, 64
order = sorted(GLYPHS)
placements = {}
for i, ch in enumerate(order):
    placements[ch] = ((i % 10) * (CELL_W + 4), (i // 10) * (CELL_H + 4))


def font_pixel(x, y):
    for ch, (gx, gy) in placements.items():
        if gx <= x < gx + CELL_W and gy <= y < gy + CELL_H:
            on = GLYPHS[ch][(y - gy) // DOT][(x - gx) // DOT] == '1'
            return (255, 255, 255, 255) if on else (0, 0, 0, 0)
    return (0, 0, 0, 0)


write_png('demo_font.png', PAGE_W, PAGE_H, font_pixel)
lines = [
    'info face="Demo Dots" size=32 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 '
    'padding=0,0,0,0 spacing=1,1',
    f'common lineHeight=36 base=30 scaleW={PAGE_W} scaleH={PAGE_H} pages=1 packed=0',
    'page id=0 file="demo_font.png"',
    f'chars count={len(order) + 1}',
    'char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=16 page=0 chnl=15',
]
for ch in order:
    gx, gy = placements[ch]
    lines.append(f'char id={ord(ch)} x={gx} y={gy} width={CELL_W} height={CELL_H} xoffset=2 yoffset=2 '
                 f'xadvance={CELL_W + 4} page=0 chnl=15')
with open(os.path.join(HERE, 'demo_font.fnt'), 'w') as f:
    f.write('\n'.join(lines) + '\n')

# ---- grey-scale shaders: luminance of the texture colour, times the vertex colour.
with open(os.path.join(HERE, 'gray.vsh'), 'w') as f:
    f.write("""attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = u_mvpMatrix * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
""")
with open(os.path.join(HERE, 'gray.fsh'), 'w') as f:
    f.write("""precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  vec4 color = texture2D(u_texture, v_texCoord);
  float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = v_color * vec4(grey, grey, grey, color.a);
}
""")
