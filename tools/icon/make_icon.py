#!/usr/bin/env python3
"""Draws the game's icon: a doorway of cold light in a black wall, a thin figure standing in it.

Writes assets/icon/hushed-halls.png (256 px, for the desktop entry) and hushed-halls.bmp (64 px,
which the window loads without an image library). Run from the repository's top:
    python3 tools/icon/make_icon.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "icon")


def smooth(edge0, edge1, x):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def pixel(u, v):
    """Colour at (u, v) in 0..1, v down; returns (r, g, b, a) floats."""
    # Rounded square: outside the corners is clear.
    cx, cy = abs(u - 0.5) - 0.38, abs(v - 0.5) - 0.38
    corner = math.hypot(max(cx, 0.0), max(cy, 0.0)) - 0.12
    alpha = 1.0 - smooth(-0.004, 0.004, corner)
    # The wall: near black with a faint green-grey sheen toward the doorway.
    glow = math.exp(-((u - 0.5) ** 2 * 18 + (v - 0.55) ** 2 * 6))
    r, g, b = 0.03 + 0.10 * glow, 0.035 + 0.14 * glow, 0.04 + 0.13 * glow
    # The doorway: a tall opening of pale light.
    door = smooth(0.004, -0.004, max(abs(u - 0.5) - 0.13, abs(v - 0.56) - 0.32))
    light = 0.75 + 0.25 * (1 - v)
    r, g, b = (r + (0.80 * light - r) * door, g + (0.86 * light - g) * door, b + (0.78 * light - b) * door)
    # The figure in it: long-limbed and too thin, its head hanging to one side.
    def segment(ax, ay, bx, by, radius):
        px, py, dx, dy = u - ax, v - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - dx * t, py - dy * t) - radius

    robe = max(abs(u - 0.5) - (0.028 + 0.05 * smooth(0.5, 0.9, v)), abs(v - 0.67) - 0.21)
    shoulders = segment(0.455, 0.47, 0.545, 0.47, 0.018)
    arms = min(segment(0.455, 0.47, 0.435, 0.79, 0.011), segment(0.545, 0.47, 0.57, 0.78, 0.011))
    neck = segment(0.5, 0.47, 0.515, 0.42, 0.010)
    head = math.hypot((u - 0.527) / 0.75, (v - 0.395) / 1.1) - 0.034
    figure = smooth(0.005, -0.005, min(robe, shoulders, arms, neck, head)) * door
    r, g, b = r * (1 - figure), g * (1 - figure), b * (1 - figure)
    # A faint red line under the door: something on the floor.
    floor = smooth(0.006, 0.0, abs(v - 0.885)) * smooth(0.2, 0.1, abs(u - 0.5))
    r = r + (0.55 - r) * floor * 0.6
    return r, g, b, alpha


def render(size, samples=3):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    c = pixel((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size)
                    for i in range(4):
                        acc[i] += c[i]
            row.append(tuple(max(0, min(255, round(a / samples ** 2 * 255))) for a in acc))
        rows.append(row)
    return rows


def write_png(path, rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_bmp(path, rows):
    """32-bit BMP with an alpha mask (BITMAPV4HEADER), bottom row first."""
    size = len(rows)
    pixels = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(rows) for p in row)
    header = struct.pack("<IiiHHIIiiII", 108, size, size, 1, 32, 3, len(pixels), 2835, 2835, 0, 0)
    header += struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    header += struct.pack("<I", 0x57696E20) + b"\0" * 36 + b"\0" * 12
    offset = 14 + len(header)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + pixels)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "hushed-halls.png"), render(256))
    write_bmp(os.path.join(OUT, "hushed-halls.bmp"), render(64))
