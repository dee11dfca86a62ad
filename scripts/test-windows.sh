#!/usr/bin/env bash
# Tests the Windows build under Wine: cross-builds the DSP tests and the
# renderer (scripts/build-windows.sh), runs the DSP tests (the golden outputs
# among them) under Wine, and compares the Windows renderer with the Linux
# one on the same input for every delay type. Needs the Linux build of the
# README's test command (build/) for the Linux renderer.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${WINDOWS_BUILD_DIR:-build-windows}
linux_build=${BUILD_DIR:-build}

ZE4417_WINDOWS_TESTS=ON ZE4417_WINDOWS_TARGETS="ze4417_dsp_tests ze4417-render" scripts/build-windows.sh

# Wine keeps its settings in the build folder, never in the user's home.
export WINEPREFIX="$PWD/$build_dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine wineboot --init >/dev/null 2>&1 || true

echo "DSP tests under Wine"
wine "$build_dir/tests/ze4417_dsp_tests.exe" --gtest_brief=1

echo "Windows renderer against the Linux renderer"
if [ ! -x "$linux_build/tools/render/ze4417-render" ]; then
    cmake -S . -B "$linux_build" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$linux_build" --parallel "${JOBS:-$(nproc)}" --target ze4417-render ze4417-demo-source
fi
work="$build_dir/render-comparison"
mkdir -p "$work"
"$linux_build/tools/render/ze4417-demo-source" "$work/phrase.wav"
/usr/bin/python3 tests/windows/compare_renders.py "$linux_build/tools/render/ze4417-render" \
    "$build_dir/tools/render/ze4417-render.exe" "$work/phrase.wav" "$work"
