#!/usr/bin/env bash
# The Linux release files in a clean system: a minimal Debian 12 made with
# mmdebstrap, into which the .deb is installed with apt-get (so a dependency
# the package forgot shows as a program that does not start), used by a
# fresh user, and removed again; then the same for the .tar.xz with its
# install.sh.
#
#     tests/package/clean-system-test.sh DEB ARCHIVE VST3_PROBE
#
# VST3_PROBE is tests/host's ze4417_vst3_probe, which loads the installed
# VST3 as a JUCE host does. Needs root (mmdebstrap's root mode, chroot) and
# Debian's mirror; the system is made in a temporary folder and removed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ $# -ne 3 ]; then
    echo "usage: clean-system-test.sh DEB ARCHIVE VST3_PROBE" >&2
    exit 2
fi
deb=$(realpath "$1")
archive=$(realpath "$2")
probe=$(realpath "$3")

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

work=$(mktemp -d "${TMPDIR:-/tmp}/ze4417-clean-system.XXXXXX")
trap '"${sudo_cmd[@]}" rm -rf "$work"' EXIT
mkdir "$work/test"
cp "$deb" "$archive" "$probe" "$here/in-clean-system.sh" "$work/test/"
# A click to render, written here: the clean system has no sound tools.
/usr/bin/python3 - "$work/test/click.wav" <<'EOT'
import struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(48000)
    frames = [0] * 48000
    frames[0] = 30000
    w.writeframes(b"".join(struct.pack("<hh", f, f) for f in frames))
EOT

start=$SECONDS
mirror=http://deb.debian.org/debian
"${sudo_cmd[@]}" mmdebstrap --quiet --variant=apt --mode=root \
    --include=passwd,xz-utils \
    --customize-hook="copy-in $work/test /srv" \
    --customize-hook='chroot "$1" bash /srv/test/in-clean-system.sh' \
    bookworm "$work/root" \
    "deb $mirror bookworm main" "deb $mirror bookworm-updates main" \
    "deb http://deb.debian.org/debian-security bookworm-security main"
echo "clean-system test passed in $((SECONDS - start)) s (the minimal system made and used)"
