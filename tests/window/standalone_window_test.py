#!/usr/bin/env python3
"""The standalone program as a real window, under a virtual X server.

Starts Xvfb and the built standalone program, finds its window, compares
what the window shows with the editor's reference image, then clicks the
ping-pong switch and the footswitch with xdotool and checks that the window
shows both switched. Then starts the program again with the user's zoom at
200 % in its settings file and checks that the window shows the 650 x 908
pedal drawn from the 2x artwork. Exits 77 (CTest: skipped) with a message
when Xvfb or xdotool is missing.

    standalone_window_test.py STANDALONE REFERENCE_DIR OUTPUT_DIR
"""

import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
EDITOR_W, EDITOR_H = 325, 454
# Editor areas (x, y, w, h) that the test looks at.
PINGPONG = (43, 71, 50, 16)
FOOTSWITCH = (238, 357, 55, 96)
# The input-muted banner above the editor, and its Settings button's centre
# from the banner's right edge.
BANNER_HEIGHT, BANNER_BUTTON_RIGHT = 30, 40
# A pixel differs beyond this channel distance; an area may hold this share
# of differing pixels (font rasterising, nothing more).
TOLERANCE = 40
MAX_SHARE = 0.01


def read_png(path):
    """RGBA rows of an 8-bit, non-interlaced RGB or RGBA PNG."""
    data = open(path, "rb").read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unsupported PNG"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            a = cur[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                cur[i] = (cur[i] + a) & 255
            elif kind == 2:
                cur[i] = (cur[i] + b) & 255
            elif kind == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(cur[x * channels:x * channels + 3]) for x in range(width)])
        prev = cur
    return rows


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def read_screen(fbdir):
    """RGB rows of the virtual screen (Xvfb keeps it as an XWD file)."""
    data = open(os.path.join(fbdir, "Xvfb_screen0"), "rb").read()
    h = struct.unpack(">25I", data[:100])
    header, width, height, bpp, stride, ncolours = h[0], h[4], h[5], h[11], h[12], h[19]
    assert bpp == 32, "expected a 32-bit screen"
    start = header + ncolours * 12
    rows = []
    for y in range(height):
        line = data[start + y * stride:start + y * stride + width * 4]
        rows.append([(line[x * 4 + 2], line[x * 4 + 1], line[x * 4]) for x in range(width)])
    return rows


def crop(rows, x, y, w, h):
    return [row[x:x + w] for row in rows[y:y + h]]


def differing_share(a, b):
    total = differing = 0
    for ra, rb in zip(a, b):
        for pa, pb in zip(ra, rb):
            total += 1
            differing += max(abs(pa[i] - pb[i]) for i in range(3)) > TOLERANCE
    return differing / total


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True, timeout=20).stdout.strip()


def click_at(display, x, y):
    """Moves the pointer and clicks, in one go: the server delivers the
    motion before the press."""
    xdotool(display, "mousemove", str(int(x)), str(int(y)), "click", "1")


def start_xvfb(fbdir):
    """Starts Xvfb on a free display; returns the process and ':N'.

    Low numbers are left alone: without DISPLAY the framework falls back to
    :0, so a virtual server there would be joined, and then lost, by the
    headless tests running beside this one."""
    for number in range(99, 300):
        if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        # -noreset: a server whose last client leaves resets itself, and a
        # client connecting meanwhile (the next program, xdotool) is cut off.
        # -displayfd: the server writes its number there once it takes
        # connections; one that finds the number taken exits without a word.
        ready_read, ready_write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1024x1280x24", "-fbdir", fbdir, "-nolisten", "tcp",
                                 "-noreset", "-displayfd", str(ready_write)],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(ready_write,))
        os.close(ready_write)
        with os.fdopen(ready_read) as ready:
            readable, _, _ = select.select([ready], [], [], 10)
            answer = ready.readline().strip() if readable else ""
        if answer == str(number) and xvfb.poll() is None:
            return xvfb, f":{number}"
        if xvfb.poll() is None:
            xvfb.kill()
        xvfb.wait()
    raise RuntimeError("no free X display number")


def window_geometry(display, scale=1):
    """x, y, width, height of the program's window once it is shown at full size."""
    for window in xdotool(display, "search", "--onlyvisible", "--name", "^Vantrel ZE4417$").split():
        lines = xdotool(display, "getwindowgeometry", window).splitlines()[1:]
        fields = dict(line.strip().split(": ", 1) for line in lines if ": " in line)
        if "Position" not in fields or "Geometry" not in fields:
            continue
        x, y = (int(v) for v in fields["Position"].split()[0].split(","))
        w, h = (int(v) for v in fields["Geometry"].split("x"))
        if w >= EDITOR_W * scale and h >= EDITOR_H * scale:
            return x, y, w, h
    return None


def stop(processes):
    """Ends each process still running, in the given order (the X server
    last, after its clients)."""
    for process in processes:
        if process is not None and process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def holds(check, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if not check():
            return False
        time.sleep(0.1)
    return True


def wait_for(check, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        result = check()
        if result:
            return result
        time.sleep(0.1)
    return check()


def main():
    standalone, references, output = sys.argv[1:4]
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print(f"SKIPPED: {tool} is not installed (scripts/setup.sh installs it); the window test needs a virtual display")
            return SKIP

    os.makedirs(output, exist_ok=True)
    work = tempfile.mkdtemp(prefix="ze4417-window-")
    home, fbdir = os.path.join(work, "home"), os.path.join(work, "fb")
    os.makedirs(home)
    os.makedirs(fbdir)
    xvfb, display = start_xvfb(fbdir)
    program = None
    try:
        program = subprocess.Popen([standalone], env=dict(os.environ, DISPLAY=display, HOME=home),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Generous: a loaded CI machine may take a while to start the program.
        placed = wait_for(lambda: window_geometry(display), 60)
        if not placed:
            print("FAILED: the standalone program showed no window")
            return 1
        wx, wy, ww, wh = placed
        # The program's own title bar and message strip lie above the editor;
        # the window's border is as wide on every side.
        border = (ww - EDITOR_W) // 2
        ex, ey = wx + border, wy + wh - border - EDITOR_H

        fresh = read_png(os.path.join(references, "editor_fresh.png"))
        switched = read_png(os.path.join(references, "editor_switched.png"))

        def editor_area(area, reference):
            x, y, w, h = area
            shown = crop(read_screen(fbdir), ex + x, ey + y, w, h)
            return differing_share(shown, crop(reference, x, y, w, h)) <= MAX_SHARE

        # All but the footswitch, whose LED blinks with the delay once audio runs.
        above, left_of = (0, 0, EDITOR_W, FOOTSWITCH[1]), (0, FOOTSWITCH[1], FOOTSWITCH[0], EDITOR_H - FOOTSWITCH[1])
        if not wait_for(lambda: editor_area(above, fresh) and editor_area(left_of, fresh), 10):
            write_png(os.path.join(output, "window-start.png"), read_screen(fbdir))
            print(f"FAILED: the window does not show the fresh editor (screen in {output}/window-start.png)")
            return 1
        write_png(os.path.join(output, "window.png"), crop(read_screen(fbdir), ex, ey, EDITOR_W, EDITOR_H))

        for name, (x, y, w, h) in (("ping-pong switch", PINGPONG), ("footswitch", FOOTSWITCH)):
            click_at(display, ex + x + w // 2, ey + y + h // 2)
            # The reference of the switched pedal has ping-pong on and the
            # effect off, its LED dark.
            # While the effect is on its LED blinks and is sometimes dark, as
            # when off: the switched look must hold for longer than a blink.
            shows_switched = lambda: editor_area((x, y, w, h), switched)
            if not wait_for(shows_switched, 5) or not holds(shows_switched, 1.5):
                write_png(os.path.join(output, "window-after-click.png"), read_screen(fbdir))
                print(f"FAILED: clicking the {name} did not switch it (screen in {output}/window-after-click.png)")
                return 1

        # The banner over the editor (the input starts muted) has a button to
        # the program's audio settings, which open in a window of their own.
        click_at(display, ex + EDITOR_W - BANNER_BUTTON_RIGHT, ey - BANNER_HEIGHT // 2)
        if not wait_for(lambda: xdotool(display, "search", "--onlyvisible", "--name", "^Audio Settings$"), 10):
            write_png(os.path.join(output, "window-settings.png"), read_screen(fbdir))
            print(f"FAILED: the banner's Settings button opened no audio settings (screen in {output}/window-settings.png)")
            return 1
        # Kept for people to look at the dialog, not checked (its lists are
        # the machine's devices): a moment to paint first.
        time.sleep(0.5)
        write_png(os.path.join(output, "window-settings.png"), read_screen(fbdir))
        program.send_signal(signal.SIGTERM)
        program.wait(timeout=10)

        # The zoom is the user's preference, kept in the settings folder: a
        # program started with 200 % there shows the pedal at twice the size,
        # from the 2x artwork, not enlarged.
        zoomed_home = os.path.join(work, "zoomed-home")
        settings = os.path.join(zoomed_home, ".config", "Orvane")
        os.makedirs(settings)
        with open(os.path.join(settings, "VantrelZE4417.settings"), "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                    '<PROPERTIES>\n  <VALUE name="editorZoomPercent" val="200"/>\n</PROPERTIES>\n')
        program = subprocess.Popen([standalone], env=dict(os.environ, DISPLAY=display, HOME=zoomed_home),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        placed = wait_for(lambda: window_geometry(display, 2), 60)
        if not placed:
            write_png(os.path.join(output, "window-zoomed.png"), read_screen(fbdir))
            print(f"FAILED: with the zoom at 200 % the program showed no 650 x 908 pedal (screen in {output}/window-zoomed.png)")
            return 1
        wx, wy, ww, wh = placed
        border = (ww - 2 * EDITOR_W) // 2
        ex, ey = wx + border, wy + wh - border - 2 * EDITOR_H
        fresh2x = read_png(os.path.join(references, "editor_fresh_2x.png"))
        above2x = tuple(2 * v for v in above)
        if not wait_for(lambda: editor_area(above2x, fresh2x), 10):
            write_png(os.path.join(output, "window-zoomed.png"), read_screen(fbdir))
            print(f"FAILED: at 200 % the window does not show the 2x pedal (screen in {output}/window-zoomed.png)")
            return 1
        write_png(os.path.join(output, "window-2x.png"), crop(read_screen(fbdir), ex, ey, 2 * EDITOR_W, 2 * EDITOR_H))

        print("window test passed: the editor shows, the ping-pong switch and the footswitch respond to clicks, "
              "the banner opens the audio settings, and at 200 % the window shows the 2x pedal")
        return 0
    finally:
        for process in (program, xvfb):
            if process is not None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
