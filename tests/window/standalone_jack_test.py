#!/usr/bin/env python3
"""The standalone program as a JACK client: under Xvfb, on a JACK server of
the test's own (dummy driver), with JACK chosen in its settings, its ports
appear under the program's name, not the framework's "JUCEJack".

Usage: standalone_jack_test.py STANDALONE
Exits 77 (skipped) with a message when Xvfb, jackd, jack_wait or jack_lsp
is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import standalone_window_test as window  # noqa: E402

SKIP = 77
SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="Auto-connect OFF" audioInputDeviceName="Auto-connect OFF"/>
  </VALUE>
</PROPERTIES>
"""


def main():
    standalone = sys.argv[1]
    for tool in ("Xvfb", "jackd", "jack_wait", "jack_lsp"):
        if shutil.which(tool) is None:
            print(f"SKIPPED: {tool} is not installed (scripts/setup.sh installs it); the JACK test needs it")
            return SKIP

    work = tempfile.mkdtemp(prefix="ze4417-jack-")
    home, fbdir = os.path.join(work, "home"), os.path.join(work, "fb")
    os.makedirs(os.path.join(home, ".config"))
    os.makedirs(fbdir)
    with open(os.path.join(home, ".config", "Vantrel ZE4417.settings"), "w") as settings:
        settings.write(SETTINGS)

    server = f"ze4417-jack-{os.getpid()}"
    xvfb, display = window.start_xvfb(fbdir)
    env = dict(os.environ, DISPLAY=display, HOME=home, JACK_DEFAULT_SERVER=server, JACK_NO_AUDIO_RESERVATION="1")
    processes = []
    try:
        processes.append(subprocess.Popen(["jackd", "--no-realtime", "-n", server, "-d", "dummy", "-r", "48000",
                                           "-p", "256"], env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))
        subprocess.run(["jack_wait", "-s", server, "-w", "-t", "30"], env=env, capture_output=True, timeout=40)
        processes.append(subprocess.Popen([standalone], env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))

        ports = lambda: subprocess.run(["jack_lsp", "-s", server], env=env, capture_output=True, text=True,
                                       timeout=20).stdout.splitlines()
        found = window.wait_for(lambda: [p for p in ports() if p.startswith("Vantrel ZE4417:")], 60)
        listed = ports()
        if not found:
            print(f"FAILED: no JACK port of the program; the server lists {listed}")
            return 1
        if any(p.startswith("JUCEJack") for p in listed):
            print(f"FAILED: a port still carries the framework's name: {listed}")
            return 1
        print(f"passed: the program's JACK ports are {found}")
        return 0
    finally:
        window.stop(list(reversed(processes)) + [xvfb])
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
