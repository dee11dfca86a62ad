#!/usr/bin/env bash
# Run by clean-system-test.sh as root inside the fresh Debian 12, with the
# release files, the VST3 probe and a click in /srv/test (where the
# fresh user can read them).
set -euo pipefail
cd /srv/test
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
uri=https://orvane.invalid/plugins/vantrel-ze4417
step() { echo "--- $*"; }
fail() {
    echo "clean system: $*" >&2
    exit 1
}

# As the fresh user: a login environment with no display.
as_player() { runuser -u player -- env -i HOME=/home/player PATH="/home/player/.local/bin:/usr/bin:/bin" LC_ALL=C.UTF-8 "$@"; }

# Everything of the product outside the user's home (and this test's files).
leftovers() {
    find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /home -o -path /srv/test \) -prune -o \
        \( -iname '*vantrel*' -o -iname '*ze4417*' \) -print
}

# What the user plays with, wherever the files were installed: the
# renderer, the standalone's help, the LV2 in lv2apply, the VST3 in a JUCE
# host, the manual pages and the factory presets in the preset list.
play() {
    local lv2_path=$1 vst3=$2
    step "ze4417-render with a factory preset"
    as_player ze4417-render --preset "Tape Slapback" --tail 1 /srv/test/click.wav /home/player/tape.wav
    [ "$(stat -c %s /home/player/tape.wav)" -gt "$(stat -c %s click.wav)" ] || fail "the render has no tail"
    step "the factory presets in the user's preset list"
    as_player ze4417-render --list-presets | tee /srv/test/presets.txt | head -n 5
    # Presets are the indented lines; folders end in "/".
    [ "$(grep -c '^ .*[^/]$' /srv/test/presets.txt)" -ge 16 ] || fail "the factory presets are not listed"
    grep -q '^      Tape Slapback$' /srv/test/presets.txt || fail "Tape Slapback is not listed"
    step "vantrel-ze4417 --help"
    as_player vantrel-ze4417 --help | grep -q "usage: vantrel-ze4417" || fail "no help from the standalone program"
    step "lv2apply with the LV2"
    as_player env LV2_PATH="$lv2_path" lv2apply -i /srv/test/click.wav -o /home/player/lv2.wav -c feedback 5 "$uri"
    [ -s /home/player/lv2.wav ] || fail "lv2apply wrote nothing"
    step "the VST3 in a JUCE host"
    as_player /srv/test/ze4417_vst3_probe "$vst3"
    step "the manual pages"
    for page in ze4417-render:--automate vantrel-ze4417:--version; do
        as_player man -P cat "${page%%:*}" 2> /dev/null | grep -q -- "${page#*:}" || fail "man ${page%%:*} lacks ${page#*:}"
    done
}

step "install the package with apt-get"
apt-get install -y -q --no-install-recommends ./vantrel-ze4417_*.deb > apt.log || {
    cat apt.log
    fail "the package did not install"
}
dpkg -L vantrel-ze4417 > package-files.txt
# The test's own tools come after the package, so they cannot hide a
# dependency it lacks; installing them runs only what the package needs.
step "a fresh user, and the test's tools (lilv-utils, man-db)"
useradd --create-home player
as_player ze4417-render --version
apt-get install -y -q --no-install-recommends lilv-utils man-db > apt-tools.log || {
    cat apt-tools.log
    fail "the test's tools did not install"
}

play /usr/lib/lv2 "/usr/lib/vst3/Vantrel ZE4417.vst3"
[ -f "/usr/share/vantrel-ze4417/manual/VantrelZE4417 Manual.pdf" ] || fail "no manual"
own=/home/player/Documents/Orvane/Presets/VantrelZE4417/Mine.vzep
as_player cp "/home/player/Documents/Orvane/Presets/VantrelZE4417/Factory/Tape/Tape Slapback.vzep" "$own"

step "remove the package"
apt-get purge -y -q vantrel-ze4417 > apt-purge.log
while IFS= read -r path; do
    [ "$path" = /. ] || [ ! -e "$path" ] || [ -d "$path" ] || fail "$path is left after removal"
done < package-files.txt
[ -z "$(leftovers)" ] || fail "left after removal: $(leftovers)"
[ -f "$own" ] || fail "the user's own preset went with the package"

step "the archive, installed by the user with install.sh"
rm -rf /home/player/Documents /home/player/*.wav
as_player tar -C /home/player -xJf /srv/test/vantrel-ze4417-*-linux-*.tar.xz
installer=$(echo /home/player/vantrel-ze4417-*/install.sh)
as_player "$installer"
play /home/player/.lv2 "/home/player/.vst3/Vantrel ZE4417.vst3"
as_player cp "/home/player/Documents/Orvane/Presets/VantrelZE4417/Factory/Tape/Tape Slapback.vzep" "$own"

step "install.sh --uninstall"
as_player "$installer" --uninstall
rm -rf "$(dirname "$installer")" /home/player/*.wav
remaining=$(find /home/player \( -iname '*vantrel*' -o -iname '*ze4417*' \) -not -path '*/Orvane/Presets/*' -print)
[ -z "$remaining" ] || fail "left after the uninstall: $remaining"
[ -f "$own" ] || fail "the uninstall took the user's own preset"
[ -z "$(leftovers)" ] || fail "the archive put files outside the home: $(leftovers)"
echo "--- all done"
