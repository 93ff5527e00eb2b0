#!/usr/bin/env python3
"""Writes the tiny PNG fixtures of the sprite tests into tests/fixtures/sprites."""
import pathlib

from graphics_fixtures import png

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "sprites"

RED, GREEN, WHITE, CLEAR = (255, 0, 0, 255), (0, 255, 0, 255), (255, 255, 255, 255), (0, 0, 0, 0)
BLACK_GREY, WHITE_GREY = (0,), (255,)

FILES = {
    # Two frames of 2 x 2: red, then green.
    "strip.png": png(4, 2, 6, [[RED, RED, GREEN, GREEN], [RED, RED, GREEN, GREEN]]),
    # The same strip without an alpha channel.
    "strip_rgb.png": png(4, 2, 2, [[(255, 0, 0)] * 2 + [(0, 255, 0)] * 2] * 2),
    # A mask for the strip, black (shown, hit) only in its top half: the whole top row of the
    # first frame, only the top-left pixel of the second.
    "mask.png": png(4, 2, 0, [[BLACK_GREY, BLACK_GREY, BLACK_GREY, WHITE_GREY], [WHITE_GREY] * 4]),
    # A mask of one black pixel, smaller than the strip.
    "dot.png": png(1, 1, 0, [[BLACK_GREY]]),
    # Ten frames one pixel wide, and a mask black only in the eighth frame (column 7).
    "ten.png": png(10, 1, 6, [[WHITE] * 10]),
    "ten_mask.png": png(10, 1, 0, [[WHITE_GREY] * 7 + [BLACK_GREY] + [WHITE_GREY] * 2]),
    # Transparent strips 200 and 202 units wide, 50 high.
    "wide200.png": png(200, 50, 6, [[CLEAR] * 200] * 50),
    "wide202.png": png(202, 50, 6, [[CLEAR] * 202] * 50),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in FILES.items():
        (OUT / name).write_bytes(data)


if __name__ == "__main__":
    main()
