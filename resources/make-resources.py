#!/usr/bin/env python3
"""Makes the program's resources in this folder, from nothing but code.

    python3 resources/make-resources.py

ruler.bmp, icon.png and tansywick.desktop are written here directly (standard
library only). photograph.jpg is drawn with QPainter: this script builds the
small Qt program in photograph/ in a temporary folder and runs it, so it
needs CMake and Qt's development files (as the program itself does).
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


def in_key(x, y):
    """The key's silhouette: a round bow with a hole, a shaft, two teeth."""
    cx, cy = x + 0.5, y + 0.5
    bow = (cx - 8.5) ** 2 + (cy - 12.5) ** 2
    if 2.5 ** 2 < bow <= 7.8 ** 2:
        return True
    if 14 <= x <= 30 and 10 <= y <= 15:
        return True
    if 20 <= x <= 23 and 16 <= y <= 19:
        return True
    if 25 <= x <= 29 and 16 <= y <= 21:
        return True
    return False


def icon_index(x, y):
    if not 0 <= x < 32 or not 0 <= y < 32:
        return TRANSPARENT
    if in_key(x, y):
        edge = any(not in_key(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        if edge:
            return BLACK
        # Lit from the top left: more yellow there, more black towards the
        # bottom right.
        light = 20 - 0.3 * (x + y)
        return YELLOW if BAYER[y % 4][x % 4] < light else BLACK
    if in_key(x - 1, y - 2):
        return GREY
    return TRANSPARENT


def icon():
    return png_palette(32, 32, ICON_PALETTE, ICON_ALPHAS, icon_index)


DESKTOP_ENTRY = """[Desktop Entry]
Type=Application
Name=Tansywick
GenericName=Key chain pattern designer
Comment=Design printable patterns for oval wooden name key chains
Exec=tansywick
Icon=tansywick
Terminal=false
Categories=Graphics;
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
    write("tansywick.desktop", DESKTOP_ENTRY.encode("utf-8"))
    if "--no-photograph" not in sys.argv:
        photograph()


if __name__ == "__main__":
    main()
