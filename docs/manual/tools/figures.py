#!/usr/bin/python3
"""Draws the manual's pictures.

    figures.py --render PATH --scenes DIR --out DIR

--render is the built ze4417-render, --scenes a folder of editor scenes
drawn by the editor tests (editor_fresh.png, about.png, ...), --out the
folder the pictures are written to. The plots come from the real processor:
a click is rendered through each delay type and the echoes are measured, so
the pictures change when the sound does. Needs gnuplot and Python's PIL
(both Debian packages installed by scripts/setup.sh).
"""

import argparse
import cmath
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

TYPES = ["Digital", "Analog", "Tape", "Lo-Fi", "Reverse"]
COLOURS = ["#1f5fa8", "#c0392b", "#b07d12", "#2e8b57", "#7d3c98"]

RATE = 48000
CLICK_AT = 0.01  # seconds
CLICK_LEVEL = 0.5
DELAY_MS = 300
TAIL_SECONDS = 2.4

# The scenes copied as they are, and the names they get in the manual.
SCENES = {
    "editor_switched.png": "editor-switched.png",
    "about.png": "panel-about.png",
    "save_browser.png": "panel-save-as.png",
    "overwrite_question.png": "panel-overwrite.png",
    "new_folder_question.png": "panel-new-folder.png",
    "message_manual_missing.png": "panel-manual-missing.png",
}

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


# ---------------------------------------------------------------- audio files

def write_float_wav(path, samples, rate):
    data = struct.pack("<%df" % len(samples), *samples)
    fmt = struct.pack("<HHIIHH", 3, 1, rate, rate * 4, 4, 32)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def read_float_wav(path):
    """The first channel of a 32-bit float WAV, as the renderer writes it."""
    with open(path, "rb") as f:
        b = f.read()
    pos, channels = 12, 1
    while pos + 8 <= len(b):
        chunk, size = b[pos:pos + 4], struct.unpack("<I", b[pos + 4:pos + 8])[0]
        body = b[pos + 8:pos + 8 + size]
        if chunk == b"fmt ":
            _, channels, _, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if bits != 32:
                sys.exit("figures.py: %s is not 32-bit float" % path)
        elif chunk == b"data":
            n = len(body) // 4
            return list(struct.unpack("<%df" % n, body[:n * 4]))[0::channels]
        pos += 8 + size + (size & 1)
    sys.exit("figures.py: no audio in %s" % path)


def render(render_tool, scratch, name, samples, settings, tail, automation=None):
    source = os.path.join(scratch, name + "-in.wav")
    out = os.path.join(scratch, name + "-out.wav")
    write_float_wav(source, samples, RATE)
    command = [render_tool, "--tail", str(tail)]
    for setting in settings:
        command += ["--set", setting]
    if automation:
        script = os.path.join(scratch, name + "-automation.txt")
        with open(script, "w") as f:
            f.write(automation)
        command += ["--automate", script]
    subprocess.run(command + [source, out], check=True, stdout=subprocess.DEVNULL)
    return read_float_wav(out)


def echo_train(render_tool, scratch, delay_type):
    """A click through the delay type: several repeats at feedback 5.00."""
    click = [0.0] * int(0.05 * RATE)
    click[int(CLICK_AT * RATE)] = CLICK_LEVEL
    return render(render_tool, scratch, "click-" + delay_type, click,
                  ["delayType=" + delay_type, "delay=%dms" % DELAY_MS, "feedback=0.5",
                   "wetLevel=0.5", "dryLevel=0"], TAIL_SECONDS)


def noise(seconds, level):
    generator = random.Random(4417)
    return [level * (2.0 * generator.random() - 1.0) for _ in range(int(seconds * RATE))]


def one_repeat(render_tool, scratch, delay_type, source):
    """Noise through the delay type with feedback at zero and the dry
    signal off, so the output is exactly one repeat. Noise rather than a
    click, so that the companders and saturation settle as they would on
    music."""
    return render(render_tool, scratch, "noise-" + delay_type, source,
                  ["delayType=" + delay_type, "delay=%dms" % DELAY_MS, "feedback=0",
                   "wetLevel=0.5", "dryLevel=0"], 1)


TRAILS_OFF_AT = 1.1  # seconds: in the middle of the phrase's echoes
TRAILS_SECONDS = 3.5


def phrase():
    """Three plucked notes, 0.35 s apart, then silence."""
    samples = [0.0] * int(TRAILS_SECONDS * RATE)
    for n, hz in enumerate([220.0, 277.2, 329.6]):
        start = int(n * 0.35 * RATE)
        for i in range(int(0.3 * RATE)):
            samples[start + i] += 0.4 * math.exp(-12.0 * i / RATE) * math.sin(2.0 * math.pi * hz * i / RATE)
    return samples


def switched_off(render_tool, scratch, trails):
    """The phrase through the pedal, switched off in the middle of its echoes."""
    return render(render_tool, scratch, "trails-%s" % trails, phrase(),
                  ["delayType=Analog", "delay=375ms", "feedback=0.6", "trails=" + trails], 0,
                  "%.3f onBypass Off\n" % TRAILS_OFF_AT)


# ---------------------------------------------------------------- measuring

FFT_SIZE = 1 << 17  # longer than a second of noise and its one repeat


def fft(x):
    """Iterative radix-2 FFT of a list whose length is a power of two."""
    n = len(x)
    bits = n.bit_length() - 1
    out = [0j] * n
    for i, v in enumerate(x):
        out[int(format(i, "0%db" % bits)[::-1], 2)] = complex(v)
    size = 2
    while size <= n:
        half = size // 2
        step = cmath.exp(-2j * math.pi / size)
        twiddles = [step ** k for k in range(half)]
        for start in range(0, n, size):
            for k in range(half):
                a, b = out[start + k], out[start + k + half] * twiddles[k]
                out[start + k], out[start + k + half] = a + b, a - b
        size *= 2
    return out


def power_spectrum(samples):
    """Power per frequency bin of the whole signal, zero-padded: the output
    holds the input's one repeat whole, so the ratio of the two spectra is
    the repeat's gain."""
    if len(samples) > FFT_SIZE:
        sys.exit("figures.py: %d samples do not fit the FFT" % len(samples))
    spectrum = fft(samples + [0.0] * (FFT_SIZE - len(samples)))
    return [abs(c) ** 2 for c in spectrum[:FFT_SIZE // 2]]


def response_db(source_power, output, points=240, low=20.0, high=20000.0):
    """Gain of one repeat in dB at log-spaced frequencies: the output's power
    over the input's in bands a sixth of an octave wide."""
    out_power = power_spectrum(output)
    bin_hz = RATE / FFT_SIZE
    result = []
    for i in range(points):
        f = low * (high / low) ** (i / (points - 1))
        a = max(1, int(f * 2 ** (-1 / 12) / bin_hz))
        b = max(a + 1, int(math.ceil(f * 2 ** (1 / 12) / bin_hz)))
        ratio = sum(out_power[a:b]) / max(sum(source_power[a:b]), 1e-30)
        result.append((f, 10 * math.log10(max(ratio, 1e-12))))
    return result


# ---------------------------------------------------------------- plots

def gnuplot(script):
    subprocess.run(["gnuplot"], input=script.encode(), check=True)


def plot_echo_trains(trains, scratch, out):
    data = os.path.join(scratch, "trains.dat")
    step = 4  # every 4th sample is plenty at this width; peaks are kept
    with open(data, "w") as f:
        for name in TYPES:
            s = trains[name]
            for i in range(0, len(s) - step, step):
                chunk = s[i:i + step]
                v = max(chunk, key=abs)
                f.write("%.5f %.6f\n" % (i / RATE - CLICK_AT, v))
            f.write("\n\n")
    limit = max(max(abs(v) for v in s) for s in trains.values()) * 1.1
    panels = []
    for i, name in enumerate(TYPES):
        bottom = i == len(TYPES) - 1
        panels.append(
            'set title "%s" offset 0,-0.8\n' % name
            + ('set xlabel "time after the click (s)"\nset format x "%.1f"\n' if bottom else 'unset xlabel\nset format x ""\n')
            + "plot '%s' index %d using 1:2 with lines lw 2 lc rgb '%s' notitle\n" % (data, i, COLOURS[i]))
    gnuplot(
        'set terminal pngcairo size 1600,1500 font "DejaVu Sans,28" linewidth 1\n'
        "set output '%s'\n" % out
        + "set multiplot layout 5,1 margins 0.1,0.97,0.09,0.97 spacing 0,0.055\n"
        + "set xrange [0:%g]\nset yrange [%g:%g]\n" % (TAIL_SECONDS, -limit, limit)
        + 'set ylabel "amplitude"\nset grid xtics ytics lc rgb "#c4c4c4"\nset xtics 0.3\nset ytics %g\n' % round(limit / 2, 2)
        + "".join(panels) + "unset multiplot\n")


def plot_trails(without, with_trails, scratch, out):
    data = os.path.join(scratch, "trails.dat")
    step = 8
    with open(data, "w") as f:
        for s in (without, with_trails):
            for i in range(0, len(s) - step, step):
                f.write("%.5f %.6f\n" % (i / RATE, max(s[i:i + step], key=abs)))
            f.write("\n\n")
    limit = max(abs(v) for v in without + with_trails) * 1.1
    panels = []
    for i, name in enumerate(["Trails off", "Trails on"]):
        bottom = i == 1
        panels.append(
            'set title "%s" offset 0,-0.8\n' % name
            + ('set xlabel "time (s)"\nset format x "%.1f"\n' if bottom else 'unset xlabel\nset format x ""\n')
            + "plot '%s' index %d using 1:2 with lines lw 2 lc rgb '%s' notitle\n" % (data, i, COLOURS[2 * i]))
    gnuplot(
        'set terminal pngcairo size 1600,800 font "DejaVu Sans,28" linewidth 1\n'
        "set output '%s'\n" % out
        + "set multiplot layout 2,1 margins 0.1,0.97,0.16,0.93 spacing 0,0.1\n"
        + "set xrange [0:%g]\nset yrange [%g:%g]\n" % (TRAILS_SECONDS, -limit, limit)
        + 'set ylabel "amplitude"\nset grid xtics ytics lc rgb "#c4c4c4"\nset xtics 0.5\nset ytics %g\n' % round(limit / 2, 2)
        + "set arrow from %g,%g to %g,%g nohead dt 2 lw 3 lc rgb '#333333'\n" % (TRAILS_OFF_AT, -limit, TRAILS_OFF_AT, limit)
        + "".join(panels) + "unset multiplot\n")


def plot_responses(responses, scratch, out):
    data = os.path.join(scratch, "responses.dat")
    with open(data, "w") as f:
        for name in TYPES:
            for freq, db in responses[name]:
                f.write("%.2f %.3f\n" % (freq, db))
            f.write("\n\n")
    curves = ", ".join("'%s' index %d using 1:2 with lines lw 3 lc rgb '%s' title '%s'" % (data, i, COLOURS[i], name)
                       for i, name in enumerate(TYPES))
    gnuplot(
        'set terminal pngcairo size 1600,950 font "DejaVu Sans,28"\n'
        "set output '%s'\n" % out
        + "set logscale x\nset xrange [20:20000]\nset yrange [-50:10]\n"
        + 'set xtics ("20" 20, "50" 50, "100" 100, "200" 200, "500" 500, "1k" 1000, "2k" 2000, "5k" 5000, "10k" 10000, "20k" 20000)\n'
        + "set ytics 10\nset mxtics 10\n"
        + 'set grid xtics mxtics ytics lc rgb "#c4c4c4"\n'
        + 'set xlabel "frequency (Hz)"\nset ylabel "level of the first repeat (dB)"\n'
        + "set key left bottom vertical box opaque spacing 1.1\n"
        + "plot " + curves + "\n")


# ---------------------------------------------------------------- the labelled pedal

# What each label points at, in editor pixels (the window is 325 x 454):
# (text, side, label height or row, target). A side label's leader runs
# level at the label's height to above or below the target and then to it,
# so the heights are chosen to keep leaders off the other controls.
PEDAL_LABELS = [
    ("FILE menu", "top", 0, (34, 10)),
    ("preset display and menu", "top", 1, (163, 10)),
    ("previous / next preset", "top", 0, (291, 10)),
    ("A/B switch", "left", 46, (112, 46)),
    ("delay SYNC", "left", 79, (14, 79)),
    ("PING-PONG", "left", 100, (68, 84)),
    ("TIME", "left", 154, (40, 154)),
    ("FEEDBACK", "left", 119, (124, 127)),
    ("delay types", "left", 236, (112, 237)),
    ("TYPE selector", "left", 310, (50, 310)),
    ("logo: about panel", "left", 405, (40, 402)),
    ("COPY to other set", "right", 45, (228, 45)),
    ("modulation SYNC", "right", 79, (312, 79)),
    ("STEREO modulation", "right", 100, (256, 84)),
    ("WET level", "right", 119, (201, 127)),
    ("DRY level", "right", 154, (292, 154)),
    ("RATE", "right", 236, (204, 251)),
    ("DEPTH", "right", 274, (276, 274)),
    ("delay LED", "right", 371, (265, 371)),
    ("footswitch: on/off", "right", 420, (282, 420)),
    ("TAP tempo", "right", 449, (202, 423)),
]


def scene_file(scenes, scene):
    """A scene, drawn at 2x (HiDPI) where the editor tests draw it so."""
    sharp = os.path.join(scenes, scene.replace(".png", "_2x.png"))
    return sharp if os.path.exists(sharp) else os.path.join(scenes, scene)


def labelled_pedal(scene, out):
    zoom = 3
    pedal = Image.open(scene).convert("RGB")
    pedal = pedal.resize((325 * zoom, 454 * zoom), Image.LANCZOS)  # the scene may be drawn at 1x or 2x
    side, top, row_height = 480, 150, 62
    canvas = Image.new("RGB", (pedal.width + 2 * side, pedal.height + top + 20), "white")
    canvas.paste(pedal, (side, top))
    draw = ImageDraw.Draw(canvas)
    font = ImageFont.truetype(FONT, 40)
    colour = "#c0392b"

    def at(x, y):
        return side + x * zoom, top + y * zoom

    for text, where, place, (x, y) in PEDAL_LABELS:
        px, py = at(x, y)
        width = draw.textlength(text, font=font)
        if where == "top":
            ly = 10 + place * row_height
            draw.text((px - width / 2, ly), text, fill="black", font=font)
            path = [(px, ly + 52), (px, py)]
        else:
            _, ly = at(0, place)
            if where == "left":
                draw.text((side - 30 - width, ly - 24), text, fill="black", font=font)
                path = [(side - 20, ly), (px, ly), (px, py)]
            else:
                draw.text((side + pedal.width + 30, ly - 24), text, fill="black", font=font)
                path = [(side + pedal.width + 20, ly), (px, ly), (px, py)]
        draw.line(path, fill=colour, width=4, joint="curve")
        draw.ellipse([px - 9, py - 9, px + 9, py + 9], fill=colour, outline="white", width=3)
    canvas.save(out, optimize=True)


# ---------------------------------------------------------------- main

def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--render", required=True)
    parser.add_argument("--scenes", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    labelled_pedal(scene_file(args.scenes, "editor_fresh.png"), os.path.join(args.out, "pedal-labelled.png"))
    for scene, name in SCENES.items():
        shutil.copyfile(scene_file(args.scenes, scene), os.path.join(args.out, name))

    with tempfile.TemporaryDirectory() as scratch:
        trains = {name: echo_train(args.render, scratch, name) for name in TYPES}
        plot_echo_trains(trains, scratch, os.path.join(args.out, "echo-trains.png"))
        source = noise(1.0, 0.2)
        source_power = power_spectrum(source)
        responses = {name: response_db(source_power, one_repeat(args.render, scratch, name, source)) for name in TYPES}
        plot_responses(responses, scratch, os.path.join(args.out, "frequency-responses.png"))
        plot_trails(switched_off(args.render, scratch, "Off"), switched_off(args.render, scratch, "On"), scratch,
                    os.path.join(args.out, "trails.png"))


if __name__ == "__main__":
    main()
