#!/usr/bin/env python3
"""Writes the tiny PNG fixtures of the graphics and layer tests into tests/fixtures/graphics.

The files are encoded here by hand (zlib and the PNG chunk layout), independently of the
library under test, so that decoding is checked against pixels known in advance.
"""
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "graphics"


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, colour_type, rows):
    """rows: lists of per-pixel tuples (grey: 1 value, RGB: 3, RGBA: 4), 8 bits each."""
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


R, G, B, W = (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 255)
CLEAR, HALF_RED = (0, 0, 0, 0), (255, 0, 0, 128)

FILES = {
    # A strip of four frames, two pixels wide each: red, green, blue, white. The bottom row differs
    # from the top: a half-transparent red first pixel and a transparent last frame.
    "strip.png": png(8, 2, 6, [[R, R, G, G, B, B, W, W],
                              [HALF_RED, R, G, G, B, B, CLEAR, CLEAR]]),
    # A grey mask for the strip: black shows, white hides, mid grey half shows.
    "mask.png": png(8, 2, 0, [[(0,), (0,), (255,), (255,), (0,), (0,), (128,), (128,)],
                              [(255,), (255,), (0,), (0,), (0,), (0,), (0,), (0,)]]),
    # Opaque RGB without an alpha channel: dark grey, orange / teal, white.
    "opaque.png": png(2, 2, 2, [[(64, 64, 64), (255, 128, 0)], [(0, 128, 128), (255, 255, 255)]]),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in FILES.items():
        (OUT / name).write_bytes(data)
    # A PNG cut off inside its image data, and a file that is no PNG at all.
    (OUT / "truncated.png").write_bytes(FILES["strip.png"][:45])
    (OUT / "not_an_image.png").write_bytes(b"these bytes are text, not a picture\n")


if __name__ == "__main__":
    main()
