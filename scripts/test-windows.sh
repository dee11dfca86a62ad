#!/usr/bin/env bash
# Tests the Windows build under Wine: cross-builds everything with the test
# suites (scripts/build-windows.sh), runs the DSP and processor tests (the
# golden outputs among them) and the VST3 and the CLAP in hosts under Wine,
# compares the Windows renderer with the Linux one on the same input for
# every delay type, and installs, reinstalls and uninstalls the installer
# silently. Uses the Linux renderer
# of the README's test command (build/), building it if needed.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${WINDOWS_BUILD_DIR:-build-windows}
linux_build=${BUILD_DIR:-build}

ZE4417_WINDOWS_TESTS=ON scripts/build-windows.sh

# Wine keeps its settings in the build folder, and its user's folders
# (Documents, where the tests write presets) link into a scratch home there,
# never into the real user's home.
wine_home="$PWD/$build_dir/wine-home"
export WINEPREFIX="$PWD/$build_dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
documents_link() { find "$WINEPREFIX/drive_c/users" -maxdepth 2 -name Documents 2>/dev/null | grep -v /Public/ | head -n 1 || true; }
link=$(documents_link)
if [ -n "$link" ] && [ "$(realpath -m "$link")" != "$wine_home" ] && [[ "$(realpath -m "$link")" != "$WINEPREFIX"/* ]]; then
    rm -rf "$WINEPREFIX"
fi
mkdir -p "$wine_home"
HOME="$wine_home" wine wineboot --init >/dev/null 2>&1 || true
link=$(documents_link)
case "$(realpath -m "$link")" in
    "$wine_home"|"$WINEPREFIX"/*) ;;
    *) echo "Wine's Documents folder is $link, outside the scratch home: not running the tests" >&2; exit 1 ;;
esac
run_wine() { HOME="$wine_home" ZE4417_SCRATCH_PROFILE=1 wine "$@"; }

echo "DSP tests under Wine"
run_wine "$build_dir/tests/ze4417_dsp_tests.exe" --gtest_brief=1
echo "Processor tests under Wine"
run_wine "$build_dir/tests/processor/ze4417_processor_tests.exe" --gtest_brief=1
echo "The built VST3 in a JUCE host under Wine"
run_wine "$build_dir/tests/host/ze4417_host_tests.exe" --gtest_brief=1
echo "The built CLAP in our CLAP host under Wine"
run_wine "$build_dir/tests/clap/ze4417_clap_tests.exe" --gtest_brief=1

echo "Windows renderer against the Linux renderer"
if [ ! -x "$linux_build/tools/render/ze4417-render" ]; then
    cmake -S . -B "$linux_build" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$linux_build" --parallel "${JOBS:-$(nproc)}" --target ze4417-render ze4417-demo-source
fi
work="$build_dir/render-comparison"
mkdir -p "$work"
"$linux_build/tools/render/ze4417-demo-source" "$work/phrase.wav"
HOME="$wine_home" /usr/bin/python3 tests/windows/compare_renders.py "$linux_build/tools/render/ze4417-render" \
    "$build_dir/tools/render/ze4417-render.exe" "$work/phrase.wav" "$work"

echo "Installer under Wine"
HOME="$wine_home" WINEPREFIX="$WINEPREFIX" /usr/bin/python3 tests/windows/installer_test.py \
    "$build_dir"/VantrelZE4417-*-win64-setup.exe presets/Factory
