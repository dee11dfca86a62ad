#!/usr/bin/env python3
"""A whole session with the keyboard only, in the standalone program under
Xvfb: load a preset with the next-preset arrow, turn TIME up and TYPE to
Reverse, save the result as a new preset through the File menu, switch to
set B and turn the pedal off, every step by Tab, arrows, Space and Return
(xdotool), as a musician who cannot use a mouse would. Then the saved
preset holds the loaded preset's settings with the new time and type, the
pedal shows set B and the effect off, and the amber focus ring is drawn
around the footswitch, the last control the keys went to.

Usage: keyboard_session_test.py STANDALONE FACTORY_PRESETS REFERENCES OUTPUT_DIR
Exits 77 (skipped) with a message when Xvfb or xdotool is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import standalone_window_test as window  # noqa: E402

SKIP = 77
EDITOR_W, EDITOR_H = window.EDITOR_W, window.EDITOR_H
BACKGROUND_SPOT = (160, 215)  # bare panel between the knob rows
AB_SWITCH = (105, 37, 37, 19)
FOOTSWITCH = window.FOOTSWITCH
RING = (0xF2, 0xA9, 0x3B)
NAME = "Keyboard Take"


def key(display, *keys):
    window.xdotool(display, "key", "--delay", "120", *keys)
    time.sleep(0.3)


def first_preset(folder):
    """The preset the next-preset arrow loads first from Init: the menu's
    order, depth first, each folder's sub-folders before its own files."""
    def walk(path):
        entries = sorted(os.listdir(path), key=str.lower)
        for entry in entries:
            full = os.path.join(path, entry)
            if os.path.isdir(full):
                found = walk(full)
                if found:
                    return found
        for entry in entries:
            if entry.endswith(".vzep"):
                return os.path.join(path, entry)
        return None
    return walk(folder)


def values_of(path):
    """The parameter values a preset file holds, by identifier."""
    root = ElementTree.parse(path).getroot()
    values = {}
    for value in root.iter("Value"):
        text = (value.text or "").strip()
        values[value.get("property")] = 1.0 if text == "true" else 0.0 if text == "false" else float(text)
    return values


def ring_pixels(screen, x, y, w, h):
    """Pixels of the ring's amber in a band three pixels wide around a control."""
    count = 0
    for row in range(y - 6, y + h + 6):
        for col in range(x - 6, x + w + 6):
            inside = x - 1 <= col < x + w + 1 and y - 1 <= row < y + h + 1
            if inside or row < 0 or row >= len(screen) or col < 0 or col >= len(screen[0]):
                continue
            r, g, b = screen[row][col]
            if abs(r - RING[0]) < 40 and abs(g - RING[1]) < 40 and abs(b - RING[2]) < 40:
                count += 1
    return count


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    standalone, factory, references, output = sys.argv[1:5]
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print(f"SKIPPED: {tool} is not installed (scripts/setup.sh installs it); the keyboard test needs it")
            return SKIP

    os.makedirs(output, exist_ok=True)
    work = tempfile.mkdtemp(prefix="ze4417-keys-")
    home, fbdir = os.path.join(work, "home"), os.path.join(work, "fb")
    presets = os.path.join(home, "Documents", "Orvane", "Presets", "VantrelZE4417")
    os.makedirs(fbdir)
    shutil.copytree(factory, os.path.join(presets, "Factory"))
    loaded = first_preset(presets)
    xvfb, display = window.start_xvfb(fbdir)
    program = None
    shot = os.path.join(output, "keyboard-session.png")
    try:
        program = subprocess.Popen([standalone], env=dict(os.environ, DISPLAY=display, HOME=home),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        placed = window.wait_for(lambda: window.window_geometry(display), 60)
        if not placed:
            print("FAILED: the standalone program showed no window")
            return 1
        wx, wy, ww, wh = placed
        border = (ww - EDITOR_W) // 2
        ex, ey = wx + border, wy + wh - border - EDITOR_H
        time.sleep(1.0)

        # The keyboard goes to the window; a click on bare panel gives it to
        # the pedal, which the first Tab enters.
        for win in window.xdotool(display, "search", "--onlyvisible", "--name", "Vantrel ZE4417").split():
            subprocess.run(["xdotool", "windowfocus", win], env=dict(os.environ, DISPLAY=display),
                           capture_output=True, timeout=10)
        window.click_at(display, ex + BACKGROUND_SPOT[0], ey + BACKGROUND_SPOT[1])
        # The pointer leaves the window, so that it hovers over no menu item.
        window.xdotool(display, "mousemove", "0", "0")
        time.sleep(0.5)

        key(display, "Tab")                          # FILE
        key(display, "Tab", "Tab", "Tab", "space")   # the next preset: loads the first one
        time.sleep(0.5)
        key(display, *["Tab"] * 7)                   # TIME
        key(display, *["Up"] * 5)                    # five steps up (notes, when the preset is synced)
        key(display, *["Tab"] * 4, "End")            # TYPE to Reverse
        key(display, *["Tab"] * 6, "space")          # round past the last control to FILE, opened
        time.sleep(0.8)
        key(display, "Down", "Down", "Return")       # Save Preset As...
        time.sleep(1.0)
        window.xdotool(display, "type", "--delay", "60", NAME)
        key(display, "Return")                       # saved; the keys go back to FILE
        time.sleep(1.0)
        key(display, *["Tab"] * 4, "space")          # A/B to B
        key(display, *["Tab"] * 14, "space")         # the footswitch: off
        time.sleep(1.0)

        screen = window.read_screen(fbdir)
        window.write_png(shot, window.crop(screen, ex - 8, ey - 8, EDITOR_W + 16, EDITOR_H + 8))
        failures = []

        saved = [os.path.join(root, f) for root, _, files in os.walk(presets) for f in files if f == NAME + ".vzep"]
        if len(saved) != 1:
            failures.append(f"no preset {NAME}.vzep was saved under the preset folder")
        else:
            got, base = values_of(saved[0]), values_of(loaded)
            # Preset files keep the type and the notes as step numbers.
            if got.get("delayType") != 4.0:
                failures.append(f"the saved type is {got.get('delayType')}, not Reverse (4)")
            if base["delaySyncOn"]:
                if got.get("delaySync") != min(16.0, base["delaySync"] + 5):
                    failures.append(f"the saved note is {got.get('delaySync')}, not five notes above {base['delaySync']}")
            elif abs(got.get("delay", -1) - min(1.0, base["delay"] + 0.05)) > 0.002:
                failures.append(f"the saved time is {got.get('delay')}, not {base['delay']} + 0.05")
            untouched = [k for k in ("feedback", "wetLevel", "dryLevel", "depth", "pingpongOn") if abs(got.get(k, -1) - base[k]) > 1e-4]
            if untouched:
                failures.append(f"{os.path.basename(loaded)} was not what was saved ({', '.join(untouched)} differ)")

        fresh = window.read_png(os.path.join(references, "editor_fresh.png"))
        switched = window.read_png(os.path.join(references, "editor_switched.png"))

        def area(rect, reference):
            x, y, w, h = rect
            return window.differing_share(window.crop(screen, ex + x, ey + y, w, h), window.crop(reference, x, y, w, h))

        if area(FOOTSWITCH, switched) > window.MAX_SHARE:
            failures.append("the footswitch does not show the effect off")
        if area(AB_SWITCH, fresh) <= window.MAX_SHARE:
            failures.append("the A/B switch still shows A")
        fx, fy, fw, fh = FOOTSWITCH
        if ring_pixels(screen, ex + fx, ey + fy, fw, fh) < 60:
            failures.append("no focus ring around the footswitch")

        for failure in failures:
            print("FAILED:", failure)
        if failures:
            print(f"(the pedal at the end: {shot})")
            return 1
        print(f"passed: loaded {os.path.basename(loaded)}, turned TIME and TYPE, saved {NAME}, chose B and "
              "switched off, all by keyboard; the ring shows on the footswitch")
        return 0
    finally:
        if program is not None:
            window.stop([program])
        window.stop([xvfb])
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
