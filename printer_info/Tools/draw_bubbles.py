#!/usr/bin/env python3
"""Draws the pane's four status bubbles as 16 x 16 RGBA PNG files (zlib only, no imaging library needed)."""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 16
# Base color of each bubble; "greyclear" is a pale, half-transparent grey.
BUBBLES = {
    "red_status_bubble.png": ((214, 40, 40), 255),
    "greyclear_status_bubble.png": ((170, 170, 170), 150),
    "pink_status_bubble.png": ((240, 140, 170), 255),
    "green_status_bubble.png": ((50, 170, 70), 255),
}


def bubble(color, alpha):
    rows = []
    centre = (SIZE - 1) / 2.0
    radius = SIZE / 2.0 - 0.5
    for y in range(SIZE):
        row = bytearray([0])  # filter type: none
        for x in range(SIZE):
            distance = math.hypot(x - centre, y - centre)
            coverage = max(0.0, min(1.0, radius - distance + 0.5))
            # A highlight up and to the left makes it read as a bubble.
            light = max(0.0, 1.0 - math.hypot(x - centre + 3, y - centre + 3) / 5.0)
            rgb = [min(255, int(c + (255 - c) * light * 0.8)) for c in color]
            row += bytes(rgb + [int(alpha * coverage)])
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(pixels):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
            chunk(b"IEND", b""))


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "Resources")
    for name, (color, alpha) in BUBBLES.items():
        (folder / name).write_bytes(png(bubble(color, alpha)))


if __name__ == "__main__":
    main()
