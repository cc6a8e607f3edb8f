#!/usr/bin/env python3
"""Draws the renderer's icon: a few lit spheres in the 16 standard colours, on a
transparent background, as a 32 x 32, 4-bit .ico (resource 7002 of Quorvel.dll).

Run from anywhere:  python3 resources/make_renderer_icon.py  [output path]
The generated renderer.ico is checked in beside this script.
"""
import math
import os
import struct
import sys

SIZE = 32

# The 16 colours of the standard system palette, as (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, WHITE = 0, 15

# Spheres, back to front: centre x, centre y, radius, dark and bright palette index.
SPHERES = [
    (24.0, 8.5, 5.5, 2, 10),    # green
    (8.0, 25.0, 4.5, 3, 11),    # yellow
    (22.5, 23.0, 7.0, 4, 12),   # blue
    (12.0, 12.5, 9.0, 1, 9),    # red, the leader in front
    (28.0, 29.0, 2.5, 5, 13),   # a small purple follower
]

# Light from the upper left and in front, as in the swarm's directional light.
LIGHT = (-0.5, -0.6, 0.62)


def shade(nx, ny, nz, dark, bright):
    length = math.sqrt(sum(c * c for c in LIGHT))
    diffuse = max(0.0, (nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2]) / length)
    if diffuse > 0.93:
        return WHITE  # specular highlight
    if diffuse > 0.45:
        return bright
    if diffuse > 0.12:
        return dark
    return BLACK


def draw():
    """Returns rows of palette indices (top row first) and of transparency flags."""
    pixels = [[BLACK] * SIZE for _ in range(SIZE)]
    transparent = [[True] * SIZE for _ in range(SIZE)]
    for cx, cy, radius, dark, bright in SPHERES:
        for y in range(SIZE):
            for x in range(SIZE):
                dx, dy = (x + 0.5 - cx) / radius, (y + 0.5 - cy) / radius
                d2 = dx * dx + dy * dy
                if d2 > 1.0:
                    continue
                pixels[y][x] = shade(dx, dy, math.sqrt(1.0 - d2), dark, bright)
                transparent[y][x] = False
    return pixels, transparent


def ico_bytes(pixels, transparent):
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    colour_rows = []
    mask_rows = []
    for y in reversed(range(SIZE)):  # bottom-up, as in every device-independent bitmap
        row = pixels[y]
        colour_rows.append(bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)))
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if transparent[y][x] else 0)
        mask_rows.append(bits.to_bytes(4, "big"))
    image = header + palette + b"".join(colour_rows) + b"".join(mask_rows)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "renderer.ico")
    with open(out, "wb") as f:
        f.write(ico_bytes(*draw()))


if __name__ == "__main__":
    main()
