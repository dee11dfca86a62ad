#!/usr/bin/env bash
# The product cross-built for 64-bit ARM Linux (a Raspberry Pi 4 or 5) by
# scripts/build-arm64.sh and run under Debian's qemu-user, against the
# x86-64 build:
#   - the DSP library and its tests, built without JUCE, the five models'
#     golden outputs among them, held to the last bit;
#   - the processor's tests (the engine, parameters, programs, state and
#     presets), their sample-rate sweeps at 48 kHz only;
#   - the LV2 bundle in a host on lilv, arm64 too: made, run, its echo
#     found, its state saved and restored, with no display;
#   - the renderer (the whole processor, on JUCE), whose files must be the
#     x86-64 renderer's byte for byte: every type, stereo and mono, and an
#     automation file that switches types.
# The editor is drawing code, the same on both; it is built and tested on
# x86-64 and left out here to keep the phase short (scripts/build-arm64.sh
# builds it). Run after the test or build command (the x86-64 renderer
# comes from build/, NATIVE_BUILD_DIR). Builds into build-arm64-tests/
# (TESTS_DIR), JOBS jobs at a time.
set -euo pipefail
cd "$(dirname "$0")/.."

tests_dir=${TESTS_DIR:-build-arm64-tests}
native_dir=${NATIVE_BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
export JOBS=$jobs
run_arm64() { qemu-aarch64 "$@"; }

echo "--- building"
BUILD_DIR=$tests_dir/full TARGETS="ze4417_processor_tests ze4417_lilv_host_tests ze4417-render" \
    ./scripts/build-arm64.sh -DZE4417_BUILD_EDITOR=OFF -DZE4417_BUILD_TESTS=ON \
    -DZE4417_BUILD_HOST_TESTS=ON > /dev/null
BUILD_DIR=$tests_dir/dsp TARGETS=ze4417_dsp_tests \
    ./scripts/build-arm64.sh -DZE4417_DSP_ONLY=ON -DZE4417_BUILD_TESTS=ON > /dev/null
cmake --build "$native_dir" --parallel "$jobs" --target ze4417-render ze4417-demo-source

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"

# The two suites side by side, one per core: each runs on one thread.
# The processor's suite runs its sample-rate sweeps at 48 kHz only: the
# other rates repeat the same arithmetic and take most of the time under
# emulation; x86-64 runs them all.
echo "--- the DSP tests and the processor tests"
run_arm64 "$tests_dir/dsp/tests/ze4417_dsp_tests" --gtest_brief=1 > "$work/dsp.log" 2>&1 &
dsp=$!
run_arm64 "$tests_dir/full/tests/processor/ze4417_processor_tests" --gtest_brief=1 \
    "--gtest_filter=-*/22050Hz*:*/37800Hz*:*/44100Hz*:*/88200Hz*:*/96000Hz*:*/192000Hz*" > "$work/processor.log" 2>&1 &
processor=$!
failed=0
wait $dsp || failed=1
wait $processor || failed=1
cat "$work/dsp.log" "$work/processor.log"
[ $failed -eq 0 ] || { echo "test-arm64.sh: a test suite failed under emulation" >&2; exit 1; }

echo "--- the LV2 bundle in a host on lilv, without a display"
env -u DISPLAY -u WAYLAND_DISPLAY qemu-aarch64 "$tests_dir/full/tests/host/ze4417_lilv_host_tests" --gtest_brief=1 \
    "--gtest_filter=LilvHostTest.EchoesAClick*:LilvHostTest.ARestoredSession*:LilvHostPorts.*"

echo "--- the renderer against the x86-64 renderer"
"$native_dir/tools/render/ze4417-demo-source" "$work/phrase.wav"
cat > "$work/switches.txt" <<'EOT'
0    delayType Digital
0.5  delayType Tape
1.0  delayType Reverse
1.5  delayType Analog
2.0  delayType Lo-Fi
2.2  feedback  0.9
EOT
compare() {
    local name=$1
    shift
    "$native_dir/tools/render/ze4417-render" "$@" "$work/phrase.wav" "$work/x86-$name.wav"
    run_arm64 "$tests_dir/full/tools/render/ze4417-render" "$@" "$work/phrase.wav" "$work/arm64-$name.wav"
    if ! cmp -s "$work/x86-$name.wav" "$work/arm64-$name.wav"; then
        echo "test-arm64.sh: the arm64 renderer differs from the x86-64 one: $name ($*)" >&2
        cmp -l "$work/x86-$name.wav" "$work/arm64-$name.wav" | wc -l >&2
        exit 1
    fi
    echo "$name: the same bytes"
}
for type in Digital Analog Tape Lo-Fi Reverse; do
    for channels in 2 1; do
        compare "$type-$channels" --set delayType=$type --set feedback=0.6 --set pingpongOn=On \
            --set stereoModOn=On --set depth=0.4 --channels $channels --tail 1
    done
done
compare switching-types --automate "$work/switches.txt" --tail 2
