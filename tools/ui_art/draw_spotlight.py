#!/usr/bin/env python3
"""Draws the win screen's spotlight: a screen-shaped dim veil with a soft-edged clear ellipse where
the camera's win framing shows the creature, so that the creature stays bright while the texts
around it stand on a darker ground. Deterministic: a rerun writes the same bytes.

Usage: tools/ui_art/draw_spotlight.py [OUT.png]   (default content/sprites/ui/spotlight.png)
"""
import struct
import sys
import zlib

# A quarter of the 1080 x 1920 reference canvas; the image is stretched over the whole screen.
WIDTH, HEIGHT = 270, 480
# The clear ellipse: centre and radii as shares of the width and height, measured top-down on the
# win framing's picture of the creature.
CENTRE_X, CENTRE_Y = 0.53, 0.53
RADIUS_X, RADIUS_Y = 0.54, 0.25
# Alpha of the veil outside, and the soft band (in ellipse radii) over which it fades in.
VEIL_ALPHA = 0.55
INNER, OUTER = 0.85, 1.2


def smoothstep(edge0, edge1, x):
    t = min(max((x - edge0) / (edge1 - edge0), 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


def rows():
    for y in range(HEIGHT):
        row = bytearray([0])  # filter: none
        for x in range(WIDTH):
            dx = ((x + 0.5) / WIDTH - CENTRE_X) / RADIUS_X
            # In the width's units, so that the radii are shares of the screen's own sides.
            dy = ((y + 0.5) / HEIGHT - CENTRE_Y) / RADIUS_Y
            d = (dx * dx + dy * dy) ** 0.5
            alpha = round(255 * VEIL_ALPHA * smoothstep(INNER, OUTER, d))
            row += bytes((0, 0, 0, alpha))
        yield bytes(row)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "content/sprites/ui/spotlight.png"
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    pixels = zlib.compress(b"".join(rows()), 9)
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) +
                chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
