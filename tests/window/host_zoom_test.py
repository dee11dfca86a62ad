#!/usr/bin/env python3
"""The plug-in's editor in real host windows under Xvfb: the LV2 in jalv
(GTK 3), the VST3 in a window of JUCE's own hosting classes, the CLAP in a
plain Xlib host of our own (tests/clap/ClapWindowHost.cpp).

Chooses File > Zoom > 200 % and then 100 % on the pedal with the mouse, as
a musician does, and checks that the host's window follows each time and
that the whole pedal is painted at its new size: the pedal is never cropped
to its old size nor left in a larger black window. jalv runs on a JACK
server of its own with the dummy driver, so no sound card is needed.

With vst3-kept the VST3 host keeps its window's size, as a host that refuses
a resize: after 200 % the pedal must come back to the size the window
shows whole, never stay cropped.

Usage: host_zoom_test.py lv2 LV2_BUNDLE OUTPUT_DIR
       host_zoom_test.py vst3 VST3_WINDOW_HOST VST3_BUNDLE OUTPUT_DIR
       host_zoom_test.py vst3-kept VST3_WINDOW_HOST VST3_BUNDLE OUTPUT_DIR
       host_zoom_test.py clap CLAP_WINDOW_HOST CLAP_FILE OUTPUT_DIR
Exits 77 (skipped) with a message when a tool it needs is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import standalone_window_test as window  # noqa: E402

URI = "https://orvane.invalid/plugins/vantrel-ze4417"
EDITOR_W, EDITOR_H = 325, 454
FILE_BUTTON = (34, 17)  # the middle of FILE, in editor pixels
SKIP = 77


def editor_window(display, scale):
    """The plug-in's own X window (the editor at its size), or None."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True, timeout=20).stdout
    for line in tree.splitlines():
        fields = line.split()
        if not fields or not fields[0].startswith("0x"):
            continue
        for field in fields:
            if "x" in field and "+" in field and not field.startswith("0x"):
                size = field.split("+")[0]
                w, h = (int(v) for v in size.split("x"))
                if (w, h) == (EDITOR_W * scale, EDITOR_H * scale):
                    return fields[0]
    return None


def window_sizes(display):
    """Every mapped window's size, for the failure message."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True, timeout=20).stdout
    return sorted({field.split("+")[0] for line in tree.splitlines() for field in line.split()
                   if "x" in field and "+" in field and not field.startswith("0x")})


def toplevel_size(display, title):
    """Width and height of the host's window, found by its title."""
    for win in window.xdotool(display, "search", "--onlyvisible", "--name", title).split():
        lines = window.xdotool(display, "getwindowgeometry", win).splitlines()[1:]
        fields = dict(line.strip().split(": ", 1) for line in lines if ": " in line)
        if "Geometry" in fields:
            w, h = (int(v) for v in fields["Geometry"].split("x"))
            if w >= EDITOR_W // 2:
                return w, h
    return None


def origin_of(display, win):
    return geometry_of(display, win)[:2]


def black_share(fbdir, display, win):
    """The share of the window's pixels that are pure black (the pedal has
    none: its darkest paint is a deep blue)."""
    x, y, w, h = geometry_of(display, win)
    rows = window.crop(window.read_screen(fbdir), x, y, w, h)
    return sum(px == (0, 0, 0) for row in rows for px in row) / max(1, w * h)


def window_ids(display):
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True, timeout=20).stdout
    return {line.split()[0] for line in tree.splitlines() if line.split() and line.split()[0].startswith("0x")}


def geometry_of(display, win):
    """x, y (on the screen, not in the parent window), width and height."""
    info = subprocess.run(["xwininfo", "-id", win], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True, timeout=20).stdout
    fields = dict(line.strip().split(": ", 1) for line in info.splitlines() if ": " in line)
    return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
            int(fields["Width"]), int(fields["Height"]))


def scale_of(display, editor):
    return geometry_of(display, editor)[2] / EDITOR_W


def new_window(display, known):
    """The geometry of a window that appeared since `known`, once settled.

    JUCE's menus ignore a release in their first 250 ms (so that the press
    which opened one cannot pick from it): a clock of the framework's own,
    not an event to wait for, so it is waited out with a margin."""
    found = window.wait_for(lambda: sorted(window_ids(display) - known), 10)
    if not found:
        return None
    time.sleep(0.7)
    return geometry_of(display, found[-1])


def choose_zoom(display, editor, entry):
    """Clicks FILE, then Zoom, then the zoom menu's entry `entry` (0 is 75 %);
    None, or what went wrong.

    The menus' items have fixed heights in menu pixels (22 for an entry, 10
    for a separator, inside a border of 2), and the menus are drawn at the
    pedal's scale: the file menu is 208 menu pixels tall."""
    # A press can be lost while the host is still settling its windows: a
    # musician would click again, and so does this, a few times.
    menu = None
    for _ in range(4):
        x, y = origin_of(display, editor)
        known = window_ids(display)
        window.click_at(display, x + FILE_BUTTON[0] * scale_of(display, editor), y + FILE_BUTTON[1] * scale_of(display, editor))
        menu = new_window(display, known)
        if menu:
            break
        window.xdotool(display, "key", "Escape")
    if not menu:
        return "the file menu did not open"
    mx, my, mw, mh = menu
    scale = mh / 208
    known = window_ids(display)
    window.click_at(display, mx + mw / 2, my + (2 + 6 * 22 + 5 * 10 + 11) * scale)  # Zoom, below six entries
    zoom = new_window(display, known)
    if not zoom:
        return "the Zoom menu did not open"
    zx, zy, zw, _ = zoom
    window.click_at(display, zx + zw / 2, zy + (2 + 22 * entry + 11) * scale)
    return None


def start_jalv(bundle, env, processes):
    """jalv.gtk3 on a JACK server of its own; its window is titled with the
    plug-in's name."""
    server = env["JACK_DEFAULT_SERVER"]
    processes.append(subprocess.Popen(["jackd", "--no-realtime", "-n", server, "-d", "dummy", "-r", "48000",
                                       "-p", "256"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    subprocess.run(["jack_wait", "-s", server, "-w", "-t", "30"], env=env, capture_output=True, timeout=40)
    env = dict(env, LV2_PATH=os.path.dirname(os.path.abspath(bundle)))
    processes.append(subprocess.Popen(["jalv.gtk3", URI], env=env, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL))
    return "Vantrel ZE4417"


def start_window_host(program, bundle, env, processes, title, options=()):
    processes.append(subprocess.Popen([program, bundle, "170", *options], env=env, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL))
    return title


def differing_share(first, second):
    """The share of pixels that differ between two pictures of one size."""
    pairs = [(a, b) for row_a, row_b in zip(first, second) for a, b in zip(row_a, row_b)]
    return sum(a != b for a, b in pairs) / max(1, len(pairs))


def refused_zoom(display, fbdir, editor, title, before, output):
    """200 % in a host that keeps its window's size: the pedal comes back to
    100 %, whole, in the unchanged window. A list of what went wrong."""
    x, y, w, h = geometry_of(display, editor)
    pedal = window.crop(window.read_screen(fbdir), x, y, w, h)
    trouble = choose_zoom(display, editor, 4)
    if trouble:
        return [f"{trouble} on the way to 200 %"]
    # The pedal grows first, then waits a few seconds for a host that is slow
    # to follow before it gives up on the zoom.
    if not window.wait_for(lambda: editor_window(display, 2), 10):
        return [f"the pedal never went to 200 %; windows: {window_sizes(display)}"]
    back = window.wait_for(lambda: not editor_window(display, 2) and editor_window(display, 1), 15)
    shown = window.read_screen(fbdir)
    window.write_png(os.path.join(output, "vst3-kept-zoom-200.png"), window.crop(shown, 0, 0, 700, 960))
    if not back:
        return [f"the pedal stayed cropped at 200 % in a window of {toplevel_size(display, title)}; "
                f"windows: {window_sizes(display)}"]
    failures = []
    size = toplevel_size(display, title)
    if size != before:
        failures.append(f"the host's window changed from {before} to {size}")
    x, y, w, h = geometry_of(display, back)
    # Its picture settles once the host has painted the smaller window.
    share = lambda: differing_share(pedal, window.crop(window.read_screen(fbdir), x, y, w, h))
    if not window.wait_for(lambda: share() <= 0.02, 10):
        failures.append(f"{share():.0%} of the pedal differs from how it looked before the zoom")
    return failures


def main():
    kind = sys.argv[1] if len(sys.argv) > 1 else ""
    if kind == "lv2" and len(sys.argv) == 4:
        host_name, tools, (bundle, output) = "jalv", ("jalv.gtk3", "jackd", "jack_wait"), sys.argv[2:4]
    elif kind in ("vst3", "vst3-kept") and len(sys.argv) == 5:
        host_name, tools, (program, bundle, output) = "JUCE's VST3 host", (), sys.argv[2:5]
    elif kind == "clap" and len(sys.argv) == 5:
        host_name, tools, (program, bundle, output) = "the CLAP host", (), sys.argv[2:5]
    else:
        print(__doc__)
        return 2

    for tool in ("Xvfb", "xdotool", "xwininfo") + tools:
        if shutil.which(tool) is None:
            print(f"SKIPPED: {tool} is not installed (scripts/setup.sh installs it); the zoom test needs it")
            return SKIP

    os.makedirs(output, exist_ok=True)
    work = tempfile.mkdtemp(prefix="ze4417-zoom-")
    home, fbdir = os.path.join(work, "home"), os.path.join(work, "fb")
    os.makedirs(home)
    os.makedirs(fbdir)
    xvfb, display = window.start_xvfb(fbdir)
    env = dict(os.environ, DISPLAY=display, HOME=home, JACK_DEFAULT_SERVER=f"ze4417-zoom-{os.getpid()}",
               JACK_NO_AUDIO_RESERVATION="1")
    processes = []
    try:
        title = (start_jalv(bundle, env, processes) if kind == "lv2"
                 else start_window_host(program, bundle, env, processes, "VST3 host", ["--keep-size"])
                 if kind == "vst3-kept"
                 else start_window_host(program, bundle, env, processes, f"{kind.upper()} host"))

        editor = window.wait_for(lambda: editor_window(display, 1), 60)
        if not editor:
            print(f"FAILED: {host_name} showed no pedal at 325 x 454")
            return 1
        if not window.wait_for(lambda: black_share(fbdir, display, editor) < 0.01, 30):
            print(f"FAILED: {host_name}'s pedal was never painted whole")
            return 1
        before = window.wait_for(lambda: toplevel_size(display, title), 10)
        print(f"{host_name}'s window at 100 %: {before}")

        if kind == "vst3-kept":
            failures = refused_zoom(display, fbdir, editor, title, before, output)
            if failures:
                print("FAILED: " + "; ".join(failures) + f" (the screen: {output}/vst3-kept-zoom-200.png)")
                return 1
            print(f"passed: in a window {host_name} keeps at {before}, the pedal comes back whole from 200 %")
            return 0

        failures = []
        for scale, entry, name in ((2, 4, "200"), (1, 1, "100")):
            trouble = choose_zoom(display, editor, entry)
            if trouble:
                failures.append(f"{trouble} on the way to {name} %")
                break
            expected = (before[0] + EDITOR_W * (scale - 1), before[1] + EDITOR_H * (scale - 1))
            editor = window.wait_for(lambda: editor_window(display, scale), 10)
            size = window.wait_for(lambda: (lambda s: s if s and abs(s[0] - expected[0]) <= 2
                                            and abs(s[1] - expected[1]) <= 2 else None)
                                   (toplevel_size(display, title)), 10)
            size = size or toplevel_size(display, title)
            print(f"{host_name}'s window at {name} %: {size}")
            # The whole pedal is painted at its new size: no black left
            # where the window grew, no corner of the old picture.
            painted = editor and window.wait_for(lambda: black_share(fbdir, display, editor) < 0.01, 10)
            window.write_png(os.path.join(output, f"{kind}-zoom-{name}.png"),
                             window.crop(window.read_screen(fbdir), 0, 0, 700, 960))
            if not editor:
                failures.append(f"at {name} % the pedal was not drawn at {EDITOR_W * scale} x {EDITOR_H * scale}; "
                                f"windows: {window_sizes(display)}")
                break
            if not painted:
                failures.append(f"at {name} % {black_share(fbdir, display, editor):.0%} of the pedal stayed black")
            if size is None or abs(size[0] - expected[0]) > 2 or abs(size[1] - expected[1]) > 2:
                failures.append(f"at {name} % the host's window is {size}, expected {expected}")

        if failures:
            shot = os.path.join(output, f"{kind}-zoom-failure.png")
            window.write_png(shot, window.crop(window.read_screen(fbdir), 0, 0, 700, 960))
            print("FAILED: " + "; ".join(failures) + f" (the screen: {shot})")
            return 1
        print(f"passed: {host_name}'s window follows the zoom to 200 % and back")
        return 0
    finally:
        window.stop(list(reversed(processes)) + [xvfb])
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
