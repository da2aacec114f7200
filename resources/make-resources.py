#!/usr/bin/env python3
"""Makes the program's resources in this folder, from nothing but code.

    python3 resources/make-resources.py

ruler.bmp, icon.png, icon.svg and org.brackenfold.Tansywick.desktop are
written here directly (standard library only). photograph.jpg is drawn with
QPainter: this script builds the small Qt program in photograph/ in a
temporary folder and runs it, so it needs CMake and Qt's development files
(as the program itself does).
Running it twice gives the same files.
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)
    print("wrote", name, len(data), "bytes")


def bmp24(width, height, pixel_at):
    """A bottom-up 24-bit BMP; pixel_at(x, y) gives (r, g, b), y from the top."""
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel_at(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def png_palette(width, height, palette, alphas, index_at):
    """A 4-bit palette PNG (up to 16 colours); alphas gives tRNS per entry."""
    assert len(palette) <= 16

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    raw = bytearray()
    for y in range(height):
        raw.append(0)  # no filter
        for x in range(0, width, 2):
            high = index_at(x, y)
            low = index_at(x + 1, y) if x + 1 < width else 0
            raw.append(high << 4 | low)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
            + chunk(b"PLTE", b"".join(bytes(c) for c in palette))
            + chunk(b"tRNS", bytes(alphas))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def ruler():
    # One dark red line, one inch of wood every 192 pixels.
    return bmp24(1000, 3, lambda x, y: (204, 0, 1))


TRANSPARENT, BLACK, YELLOW, GREY = range(4)
ICON_PALETTE = [(0, 0, 0), (0, 0, 0), (255, 255, 0), (128, 128, 128)]
ICON_ALPHAS = [0, 255, 255, 255]

# Ordered (Bayer) dither thresholds: a smooth shade becomes a pattern of
# pure yellow and black, as a 16-colour icon must.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


# The key: a round bow with a hole, then the shaft and two teeth as
# (left, top, right, bottom) pixels, inclusive. The SVG icon is drawn from
# the same numbers.
BOW_CENTRE = (8.5, 12.5)
BOW_HOLE, BOW_RADIUS = 2.5, 7.8
KEY_BARS = [(14, 10, 30, 15), (20, 16, 23, 19), (25, 16, 29, 21)]
SHADOW_OFFSET = (1, 2)
# The light on the key, against the dither's 16 thresholds: it falls off
# from the top left corner.
LIGHT, LIGHT_FALL = 20, 0.3


def in_key(x, y):
    """The key's silhouette at pixel (x, y)."""
    cx, cy = x + 0.5, y + 0.5
    bow = (cx - BOW_CENTRE[0]) ** 2 + (cy - BOW_CENTRE[1]) ** 2
    if BOW_HOLE ** 2 < bow <= BOW_RADIUS ** 2:
        return True
    return any(left <= x <= right and top <= y <= bottom for left, top, right, bottom in KEY_BARS)


def icon_index(x, y):
    if not 0 <= x < 32 or not 0 <= y < 32:
        return TRANSPARENT
    if in_key(x, y):
        edge = any(not in_key(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        if edge:
            return BLACK
        # Lit from the top left: more yellow there, more black towards the
        # bottom right.
        light = LIGHT - LIGHT_FALL * (x + y)
        return YELLOW if BAYER[y % 4][x % 4] < light else BLACK
    if in_key(x - SHADOW_OFFSET[0], y - SHADOW_OFFSET[1]):
        return GREY
    return TRANSPARENT


def icon():
    return png_palette(32, 32, ICON_PALETTE, ICON_ALPHAS, icon_index)


def key_bars_outline(inset):
    """The shaft with its teeth as one outline, moved inset pixels inwards."""
    (left, top, right, bottom), *teeth = KEY_BARS
    right, bottom = right + 1, bottom + 1
    points = [(left + inset, top + inset), (right - inset, top + inset), (right - inset, bottom - inset)]
    for tooth_left, tooth_top, tooth_right, tooth_bottom in sorted(teeth, reverse=True):
        assert tooth_top == bottom, "teeth hang from the shaft"
        points += [(tooth_right + 1 - inset, bottom - inset), (tooth_right + 1 - inset, tooth_bottom + 1 - inset),
                   (tooth_left + inset, tooth_bottom + 1 - inset), (tooth_left + inset, bottom - inset)]
    points.append((left + inset, bottom - inset))
    return "M " + " L ".join(f"{x:g} {y:g}" for x, y in points) + " Z"


def circle_path(cx, cy, r):
    return f"M {cx + r:g} {cy:g} A {r:g} {r:g} 0 1 0 {cx - r:g} {cy:g} A {r:g} {r:g} 0 1 0 {cx + r:g} {cy:g} Z"


def icon_svg():
    """The same key for the larger sizes a desktop asks for.

    The shapes are drawn one pixel inside the silhouette with a two-pixel
    black stroke under their fill, so the outline is the pixel icon's
    one-pixel edge, and where bow and shaft overlap no line shows. The
    dither becomes the shade it stands for.
    """
    cx, cy = BOW_CENTRE
    bow = circle_path(cx, cy, BOW_RADIUS - 1) + " " + circle_path(cx, cy, BOW_HOLE + 1)
    # Where the dither is all yellow, and where it would be all black.
    lit, dark = (LIGHT - 16) / LIGHT_FALL / 2, LIGHT / LIGHT_FALL / 2
    yellow, black, grey = ("#%02x%02x%02x" % ICON_PALETTE[i] for i in (YELLOW, BLACK, GREY))
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="32" height="32" viewBox="0 0 32 32">
  <defs>
    <linearGradient id="light" gradientUnits="userSpaceOnUse" x1="{lit:g}" y1="{lit:g}" x2="{dark:g}" y2="{dark:g}">
      <stop offset="0" stop-color="{yellow}"/>
      <stop offset="1" stop-color="{black}"/>
    </linearGradient>
    <g id="key" stroke-width="2" stroke-linejoin="miter">
      <path fill-rule="evenodd" d="{bow}"/>
      <path d="{key_bars_outline(1)}"/>
    </g>
  </defs>
  <use xlink:href="#key" transform="translate({SHADOW_OFFSET[0]} {SHADOW_OFFSET[1]})" fill="{grey}" stroke="{grey}"/>
  <use xlink:href="#key" fill="none" stroke="{black}"/>
  <use xlink:href="#key" fill="url(#light)" stroke="none"/>
</svg>
"""


# The desktop entry is named by the program's AppStream id; X11 windows are
# matched to it by their class, Wayland ones by the id itself.
DESKTOP_ID = "org.brackenfold.Tansywick"
DESKTOP_ENTRY = """[Desktop Entry]
Type=Application
Name=Tansywick
GenericName=Key chain pattern designer
Comment=Design printable patterns for oval wooden name key chains
Exec=tansywick
Icon=tansywick
Terminal=false
Categories=Graphics;
Keywords=key chain;keychain;key ring;name;stencil;scroll saw;woodworking;pattern;
StartupWMClass=tansywick
"""


def photograph():
    source = os.path.join(HERE, "photograph")
    output = os.path.join(HERE, "photograph.jpg")
    with tempfile.TemporaryDirectory() as build:
        subprocess.run(["cmake", "-S", source, "-B", build], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", build], check=True, stdout=subprocess.DEVNULL)
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run([os.path.join(build, "draw-photograph"), output], check=True, env=environment)
    print("wrote photograph.jpg", os.path.getsize(output), "bytes")


def main():
    write("ruler.bmp", ruler())
    write("icon.png", icon())
    write("icon.svg", icon_svg().encode("utf-8"))
    write(DESKTOP_ID + ".desktop", DESKTOP_ENTRY.encode("utf-8"))
    if "--no-photograph" not in sys.argv:
        photograph()


if __name__ == "__main__":
    main()
