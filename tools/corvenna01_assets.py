#!/usr/bin/env python3
"""Writes the pictures and sounds of the game Corvenna01 into apps/corvenna01/game/."""

import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from graphics_fixtures import png  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parent.parent / "apps" / "corvenna01" / "game"
RATE = 8000


def picture(width, height, paint):
    """An RGBA picture; paint(x, y) gives each pixel."""
    return png(width, height, 6, [[paint(x, y) for x in range(width)] for y in range(height)])


def hall(x, y):
    if y < 40:
        return (70, 50, 90, 255)  # the vaulted ceiling
    if y < 180:
        stripe = 10 if (x // 40) % 2 else 0
        return (150 + stripe, 130 + stripe, 100, 255)  # panelled wall
    return (110, 80, 50, 255) if (x + y) // 16 % 2 else (95, 70, 45, 255)  # parquet floor


def tolliver(x, y):
    clear = (0, 0, 0, 0)
    if y < 10:
        return (230, 190, 150, 255) if 6 <= x < 18 else clear  # head
    if y < 32:
        return (40, 70, 120, 255) if 2 <= x < 22 else clear  # coat
    return (30, 30, 30, 255) if 5 <= x < 11 or 13 <= x < 19 else clear  # legs


def lamp(lit):
    def paint(x, y):
        if y < 10:
            return (255, 230, 90, 255) if lit else (90, 90, 70, 255)
        return (60, 60, 60, 255) if 5 <= x < 7 else (0, 0, 0, 0)
    return paint


def bubble(x, y):
    """The speech bubble's background, stretched over each bubble: pale paper inside a dark rim."""
    rim = x < 2 or y < 2 or x >= 38 or y >= 26
    return (40, 40, 40, 230) if rim else (250, 248, 235, 220)


def wav(seconds, period):
    """A square wave of `period` samples lasting `seconds`."""
    count = int(seconds * RATE)
    samples = b"".join(struct.pack("<h", 5000 if (i // (period // 2)) % 2 else -5000) for i in range(count))
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


FILES = {
    "hall.png": picture(480, 320, hall),
    "tolliver.png": picture(24, 48, tolliver),
    "lamp_off.png": picture(12, 30, lamp(False)),
    "lamp_on.png": picture(12, 30, lamp(True)),
    "SpeechBubbleBackground_iPhone.png": picture(40, 28, bubble),
    "click.wav": wav(0.04, 12),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in FILES.items():
        (OUT / name).write_bytes(data)


if __name__ == "__main__":
    main()
