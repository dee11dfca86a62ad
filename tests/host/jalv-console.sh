#!/bin/bash
# jalv, Debian's LV2 host, headless (its console, a dummy JACK server): it
# loads the bundle, sets controls by symbol (-c and "symbol = value"),
# lists the factory presets and applies one, and shows the controls.
#   jalv-console.sh BUNDLE PLUGIN_URI
set -euo pipefail

bundle_folder="$(dirname "$1")"
uri="$2"

work="$(mktemp -d)"
server="ze4417-jalv-$$"
cleanup() {
    [[ -n "${jalv_pid:-}" ]] && kill "$jalv_pid" 2>/dev/null || true
    [[ -n "${jackd_pid:-}" ]] && kill "$jackd_pid" 2>/dev/null && wait "$jackd_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export JACK_NO_AUDIO_RESERVATION=1 JACK_DEFAULT_SERVER="$server" JACK_NO_START_SERVER=1
export LV2_PATH="$bundle_folder" HOME="$work"

jackd --no-realtime -n "$server" -d dummy -r 48000 -p 512 > "$work/jackd.log" 2>&1 &
jackd_pid=$!
for _ in $(seq 50); do
    jack_lsp > /dev/null 2>&1 && break
    sleep 0.1
done

# Commands a line at a time through a pipe, each sent once jalv has shown
# the answer to the one before (its output line-buffered to see it at once).
mkfifo "$work/commands"
stdbuf -oL timeout 60 jalv -c feedback=8 "$uri" < "$work/commands" > "$work/jalv.log" 2>&1 &
jalv_pid=$!
exec 3> "$work/commands"

fail() { echo "$1"; echo "--- jalv's output:"; cat "$work/jalv.log"; exit 1; }
# Waits until jalv's output holds COUNT lines matching PATTERN.
wait_for() {
    for _ in $(seq 400); do
        [[ "$(grep -c -- "$1" "$work/jalv.log")" -ge "$2" ]] && return 0
        kill -0 "$jalv_pid" 2>/dev/null || break
        sleep 0.05
    done
    fail "jalv did not show \"$1\" $2 time(s)"
}

wait_for "^dryLevel = " 1 # the controls as it starts: ready for commands
echo "delay = 350" >&3
wait_for "delay = 350.000000" 1
echo "controls" >&3
wait_for "dryLevel = " 2
echo "presets" >&3
wait_for "#preset-" 16
echo "preset $uri#preset-tape-slapback" >&3
echo "controls" >&3
wait_for "dryLevel = " 3
exec 3>&-
wait "$jalv_pid" || fail "jalv failed"

log="$(cat "$work/jalv.log")"

# The first listing: -c feedback=8 and delay = 350 took, by symbol.
first="$(awk '/^> delay = 350/{found=1} found' <<< "$log" | sed -n '1,16p')"
grep -q "^feedback = 8.000000" <<< "$first" || fail "feedback set by -c is not 8"
grep -q "delay = 350.000000" <<< "$first" || fail "delay set by symbol is not 350"
[[ "$(grep -c '#preset-' <<< "$log")" -eq 16 ]] || fail "jalv does not list the sixteen factory presets"
# After the preset: its type (Tape, step 2) and the ports it sets.
last="$(awk '/#preset-tape-slapback \(/{n++} n' <<< "$log")"
grep -q "^delayType = 2.000000" <<< "$last" || fail "the preset did not set the type to Tape"
echo "jalv sets controls by symbol and applies the factory presets"
