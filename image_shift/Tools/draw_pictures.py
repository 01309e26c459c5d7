#!/usr/bin/env python3
"""Draws the pane's four orientation pictures as uncompressed RGBA TIFF files (no imaging library needed)."""
import struct
import sys
from pathlib import Path

# 5 x 7 letters for the page marks.
LETTERS = {
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
}


def draw_page(width, height, letter, front):
    paper = (255, 255, 255, 255) if front else (236, 236, 236, 255)
    accent = (40, 100, 200, 255) if front else (210, 120, 30, 255)
    pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]
    fold = 9
    for y in range(height):
        for x in range(width):
            # The top right corner is folded away.
            if x - (width - fold) > y:
                continue
            edge = x in (0, width - 1) or y in (0, height - 1) or x - (width - fold) == y
            pixels[y][x] = (90, 90, 90, 255) if edge else paper
    for y in range(4, 7):
        for x in range(4, width - fold - 2):
            pixels[y][x] = accent
    for row in range(10, height - 4, 4):
        for x in range(5, width - 6 - (row * 7) % 11):
            pixels[row][x] = (170, 170, 170, 255)
    glyph = LETTERS[letter]
    scale = 3
    left = (width - 5 * scale) // 2
    top = (height - 7 * scale) // 2 + 2
    for gy, line in enumerate(glyph):
        for gx, bit in enumerate(line):
            if bit == "1":
                for dy in range(scale):
                    for dx in range(scale):
                        pixels[top + gy * scale + dy][left + gx * scale + dx] = accent
    return pixels


def tiff_bytes(pixels):
    height = len(pixels)
    width = len(pixels[0])
    data = bytes(channel for row in pixels for pixel in row for channel in pixel)
    entries = [
        (256, 3, 1, width),          # ImageWidth
        (257, 3, 1, height),         # ImageLength
        (258, 3, 4, None),           # BitsPerSample: 8,8,8,8 (stored after the directory)
        (259, 3, 1, 1),              # Compression: none
        (262, 3, 1, 2),              # Photometric: RGB
        (273, 4, 1, None),           # StripOffsets
        (277, 3, 1, 4),              # SamplesPerPixel
        (278, 3, 1, height),         # RowsPerStrip
        (279, 4, 1, len(data)),      # StripByteCounts
        (284, 3, 1, 1),              # PlanarConfiguration: chunky
        (338, 3, 1, 2),              # ExtraSamples: unassociated alpha
    ]
    ifd_offset = 8
    ifd_size = 2 + 12 * len(entries) + 4
    bits_offset = ifd_offset + ifd_size
    data_offset = bits_offset + 8
    out = bytearray(b"II*\x00" + struct.pack("<I", ifd_offset))
    out += struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if tag == 258:
            value = bits_offset
            out += struct.pack("<HHII", tag, kind, count, value)
        elif kind == 3:
            out += struct.pack("<HHIHH", tag, kind, count, value if tag != 273 else data_offset, 0)
        else:
            out += struct.pack("<HHII", tag, kind, count, value if tag != 273 else data_offset)
    out += struct.pack("<I", 0)
    out += struct.pack("<HHHH", 8, 8, 8, 8)
    out += data
    return bytes(out)


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "Resources"
    for orientation, (width, height) in (("portrait", (44, 56)), ("landscape", (56, 44))):
        for side, letter in (("f", "F"), ("b", "B")):
            picture = draw_page(width, height, letter, side == "f")
            (folder / f"{orientation}_{side}.tif").write_bytes(tiff_bytes(picture))


if __name__ == "__main__":
    main()
