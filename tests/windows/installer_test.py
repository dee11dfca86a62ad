#!/usr/bin/env python3
"""The Windows installer under Wine, installed and removed silently as an
administrator's deployment tool would:

  1. a fresh install puts every file in place: the VST3 where hosts look,
     the programs, the Start-menu entry, the factory presets and the manual;
  2. installing again over it keeps a preset the user changed;
  3. the uninstaller removes what was installed and leaves the presets.

    installer_test.py SETUP_EXE FACTORY_PRESETS_DIR

WINEPREFIX names the Wine folder; its Documents must be a scratch folder."""

import os
import shutil
import subprocess
import sys

PRODUCT = "Vantrel ZE4417"


def wine(*args):
    subprocess.run(["wine", *args], check=True, timeout=300, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The uninstaller runs a copy of itself and returns at once: wait for Wine to go idle.
    subprocess.run(["wineserver", "-w"], check=True, timeout=300)


def documents(prefix):
    users = os.path.join(prefix, "drive_c", "users")
    for user in sorted(os.listdir(users)):
        candidate = os.path.join(users, user, "Documents")
        if user != "Public" and os.path.isdir(candidate):
            return candidate
    raise RuntimeError("Wine has no user Documents folder")


def main():
    setup, factory = sys.argv[1:3]
    prefix = os.environ["WINEPREFIX"]
    drive = os.path.join(prefix, "drive_c")
    program_dir = os.path.join(drive, "Program Files", "Orvane", PRODUCT)
    vst3 = os.path.join(drive, "Program Files", "Common Files", "VST3", f"{PRODUCT}.vst3")
    clap = os.path.join(drive, "Program Files", "Common Files", "CLAP", f"{PRODUCT}.clap")
    shortcut = os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", f"{PRODUCT}.lnk")
    docs = documents(prefix)
    presets = os.path.join(docs, "Orvane", "Presets", "VantrelZE4417", "Factory")
    manuals = os.path.join(docs, "Orvane", "User Manuals")

    # Start from a machine without the product.
    for folder in (program_dir, vst3, os.path.join(docs, "Orvane")):
        shutil.rmtree(folder, ignore_errors=True)
    if os.path.exists(clap):
        os.remove(clap)

    failures = []

    def expect(condition, message):
        if not condition:
            failures.append(message)

    factory_files = sorted(os.path.relpath(os.path.join(root, name), factory)
                           for root, _, names in os.walk(factory) for name in names)
    installed = [os.path.join(program_dir, f"{PRODUCT}.exe"), os.path.join(program_dir, "ze4417-render.exe"),
                 os.path.join(program_dir, "Uninstall.exe"),
                 os.path.join(vst3, "Contents", "x86_64-win", f"{PRODUCT}.vst3"), clap, shortcut]

    wine(setup, "/S")
    for path in installed + [os.path.join(manuals, f"VantrelZE4417 Manual.{kind}") for kind in ("pdf", "html")]:
        expect(os.path.isfile(path), f"install: {path} is missing")
    for name in factory_files:
        expect(os.path.isfile(os.path.join(presets, name)), f"install: preset {name} is missing")

    # The user edits one preset and deletes another; a second install keeps
    # the edit and brings the deleted one back.
    edited, deleted = os.path.join(presets, factory_files[0]), os.path.join(presets, factory_files[1])
    with open(edited, "w") as out:
        out.write("the user's own version")
    os.remove(deleted)
    wine(setup, "/S")
    expect(open(edited).read() == "the user's own version", "reinstall: the user's preset was overwritten")
    expect(os.path.isfile(deleted), "reinstall: a deleted factory preset was not restored")

    wine(os.path.join(program_dir, "Uninstall.exe"), "/S")
    for path in installed:
        expect(not os.path.exists(path), f"uninstall: {path} is still there")
    expect(not os.path.exists(vst3), "uninstall: the VST3 bundle folder is still there")
    expect(not os.path.exists(program_dir), "uninstall: the program folder is still there")
    expect(os.path.isfile(edited) and open(edited).read() == "the user's own version", "uninstall: the user's preset was removed")
    expect(all(os.path.isfile(os.path.join(presets, name)) for name in factory_files), "uninstall: presets were removed")

    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print(f"installer: installs {len(installed)} program files and {len(factory_files)} presets, "
              "keeps the user's preset on reinstall, and uninstalls cleanly")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
