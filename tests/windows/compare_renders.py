#!/usr/bin/env python3
"""The Windows renderer (under Wine) against the Linux renderer: the same
input and settings through every delay type must give the same audio within
a tolerance, however long the echoes feed back.

    compare_renders.py LINUX_RENDER WINDOWS_RENDER INPUT_WAV WORK_DIR

Prints the largest difference per type; exits 1 when one exceeds 1e-6."""

import os
import struct
import subprocess
import sys

TOLERANCE = 1e-6
TYPES = ["Digital", "Analog", "Tape", "Lo-Fi", "Reverse"]
# Long feedback, modulation (stereo, so both of the oscillator's tables) and
# ping-pong: differences in the last bit of a maths function would grow
# through the loop if they could.
SETTINGS = ["--set", "feedback=0.7", "--set", "depth=0.4", "--set", "stereoModOn=On", "--set", "pingpongOn=On",
            "--tail", "3"]


def read_float_wav(path):
    data = open(path, "rb").read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", f"{path}: not a WAV file"
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        kind, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if kind == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif kind == b"data":
            samples = struct.unpack(f"<{len(body) // 4}f", body[:len(body) // 4 * 4])
        pos += 8 + size + (size & 1)
    assert fmt is not None and fmt[5] == 32 and samples is not None, f"{path}: not 32-bit float audio"
    return samples


def render(command, prefix_args, source, output, delay_type):
    args = [*prefix_args, command, "--set", f"delayType={delay_type}", *SETTINGS, source, output]
    result = subprocess.run(args, capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({result.returncode}): {result.stderr.strip()}")


def windows_path(path):
    """Wine maps the Unix root to drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    linux, windows, source, work = sys.argv[1:5]
    os.makedirs(work, exist_ok=True)
    worst = 0.0
    for delay_type in TYPES:
        name = delay_type.replace("-", "")
        ours, theirs = os.path.join(work, f"linux-{name}.wav"), os.path.join(work, f"windows-{name}.wav")
        render(linux, [], source, ours, delay_type)
        render(windows_path(windows), ["wine"], windows_path(source), windows_path(theirs), delay_type)
        a, b = read_float_wav(ours), read_float_wav(theirs)
        if len(a) != len(b):
            print(f"FAILED: {delay_type}: {len(a)} samples on Linux, {len(b)} on Windows")
            return 1
        difference = max((abs(x - y) for x, y in zip(a, b)), default=0.0)
        worst = max(worst, difference)
        print(f"{delay_type:8s} largest difference {difference:.3g} over {len(a)} samples")
    if worst > TOLERANCE:
        print(f"FAILED: the Windows renderer differs from the Linux one by {worst:.3g} (> {TOLERANCE})")
        return 1
    print(f"Windows and Linux renders agree within {worst:.3g}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
