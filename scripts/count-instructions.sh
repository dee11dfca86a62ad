#!/usr/bin/env bash
# The cost of each delay type in instructions per stereo frame, on x86-64
# and on 64-bit ARM: both renderers run under Debian's qemu-user with an
# instruction counter (bench/qemu/InstructionCount.c), once with 1 s and
# once with 5 s of echoes after the demo phrase, so start-up and file
# writing fall out of the difference. Blocks of 128 samples, as pedalboard
# hosts run them. An instruction count is not a time: the last columns
# estimate a Raspberry Pi 4's load from it, at an assumed rate of one
# instruction per cycle (its Cortex-A72 can retire three, and this code
# rarely gets near that). Measure on the Pi itself for a real figure.
#
# Needs the x86-64 renderer in build/ (NATIVE_BUILD_DIR) and the arm64 one
# from scripts/build-arm64.sh (ARM64_RENDER, default the one in build-arm64/).
set -euo pipefail
cd "$(dirname "$0")/.."

native_dir=${NATIVE_BUILD_DIR:-build}
arm64_render=${ARM64_RENDER:-build-arm64/tools/render/ze4417-render}
x86_render=$native_dir/tools/render/ze4417-render
for program in "$x86_render" "$arm64_render"; do
    [ -x "$program" ] || { echo "count-instructions.sh: no renderer at $program" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"
cc -O2 -shared -fPIC -fvisibility=hidden -Wall -Wextra -o "$work/libinstructioncount.so" bench/qemu/InstructionCount.c
"$native_dir/tools/render/ze4417-demo-source" "$work/phrase.wav"

sample_rate=48000
short_tail=1
long_tail=5
pi_clock_hz=1500000000

# count QEMU RENDERER TYPE TAIL: the instructions of one render.
count() {
    local emulator=$1 renderer=$2 type=$3 tail=$4
    "$emulator" -plugin "$work/libinstructioncount.so" -d plugin -D "$work/count.txt" \
        "$renderer" --set delayType="$type" --set feedback=0.6 --set pingpongOn=On \
        --set stereoModOn=On --set depth=0.4 --block 128 --tail "$tail" \
        "$work/phrase.wav" "$work/out.wav"
    awk '/^instructions/ { print $2 }' "$work/count.txt"
}

per_frame() {
    local emulator=$1 renderer=$2 type=$3
    local short long
    short=$(count "$emulator" "$renderer" "$type" $short_tail)
    long=$(count "$emulator" "$renderer" "$type" $long_tail)
    echo $(((long - short) / ((long_tail - short_tail) * sample_rate)))
}

printf '%-8s %12s %12s %7s %20s\n' type x86-64 arm64 ratio "Pi 4 load (estimate)"
printf '%-8s %12s %12s %7s %20s\n' "" "insn/frame" "insn/frame" "" "48 kHz, 1.5 GHz"
for type in Digital Analog Tape Lo-Fi Reverse; do
    x86=$(per_frame qemu-x86_64 "$x86_render" $type)
    arm=$(per_frame qemu-aarch64 "$arm64_render" $type)
    awk -v t=$type -v x="$x86" -v a="$arm" -v sr=$sample_rate -v hz=$pi_clock_hz 'BEGIN {
        printf "%-8s %12d %12d %7.2f %19.1f%%\n", t, x, a, a / x, 100 * a * sr / hz }'
done
