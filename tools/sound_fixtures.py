#!/usr/bin/env python3
"""Writes the tiny WAV fixtures of the sound tests into tests/fixtures/sound.

Each file is a short 16-bit mono PCM square wave; the tests only need real, readable sound files
(effects are preloaded and music is looped by the sound engine), so they are kept very small.
"""
import pathlib
import struct

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "sound"
RATE = 8000


def wav(seconds, period):
    """A square wave of `period` samples lasting `seconds`."""
    count = int(seconds * RATE)
    samples = b"".join(struct.pack("<h", 6000 if (i // (period // 2)) % 2 else -6000) for i in range(count))
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


FILES = {
    # Effects of animation frames.
    "step.wav": wav(0.05, 20),
    "creak.wav": wav(0.08, 40),
    "knock.wav": wav(0.04, 10),
    # Two room songs.
    "hall_theme.wav": wav(0.25, 32),
    "cellar_theme.wav": wav(0.25, 64),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in FILES.items():
        (OUT / name).write_bytes(data)


if __name__ == "__main__":
    main()
