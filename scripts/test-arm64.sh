#!/usr/bin/env bash
# The product cross-built for 64-bit ARM Linux (a Raspberry Pi 4 or 5) with
# Debian's cross toolchain and run under Debian's qemu-user, against the
# x86-64 build:
#   - the DSP library and its tests, the five models' golden outputs among
#     them, held to the last bit;
#   - the renderer (the whole processor, on JUCE), whose files must be the
#     x86-64 renderer's byte for byte: every type, stereo and mono, and an
#     automation file that switches types.
# Run after the test or build command (the x86-64 renderer comes from
# build/, NATIVE_BUILD_DIR). Installs what is missing (the arm64
# architecture for dpkg, crossbuild-essential-arm64, qemu-user, and the
# arm64 development packages JUCE links) and builds into build-arm64/
# (BUILD_DIR), JOBS jobs at a time.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

packages=(crossbuild-essential-arm64 qemu-user libgtest-dev:arm64
    libasound2-dev:arm64 libfreetype-dev:arm64 libfontconfig1-dev:arm64 libx11-dev:arm64
    libxext-dev:arm64 libxinerama-dev:arm64 libxrandr-dev:arm64 libxcursor-dev:arm64
    libgl-dev:arm64 libcurl4-gnutls-dev:arm64 libflac-dev:arm64 libvorbis-dev:arm64
    libogg-dev:arm64 libpng-dev:arm64 libjpeg-dev:arm64 zlib1g-dev:arm64)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    dpkg --print-foreign-architectures | grep -qx arm64 || "${sudo_cmd[@]}" dpkg --add-architecture arm64
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=${BUILD_DIR:-build-arm64}
native_dir=${NATIVE_BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
toolchain=cmake/toolchains/aarch64-linux-gnu.cmake
run_arm64() { qemu-aarch64 -L /usr/aarch64-linux-gnu "$@"; }

echo "--- the DSP tests"
cmake -S . -B "$build_dir/dsp" -DCMAKE_TOOLCHAIN_FILE=$toolchain \
    -DCMAKE_BUILD_TYPE=Release -DZE4417_DSP_ONLY=ON -DZE4417_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir/dsp" --parallel "$jobs"
run_arm64 "$build_dir/dsp/tests/ze4417_dsp_tests" --gtest_brief=1

echo "--- the renderer against the x86-64 renderer"
cmake -S . -B "$build_dir/full" -DCMAKE_TOOLCHAIN_FILE=$toolchain -DCMAKE_BUILD_TYPE=Release \
    -DJUCE_DIR="$(dirname "$(ls /usr/lib/*/cmake/JUCE-*/JUCEConfig.cmake | head -n 1)")" \
    -DZE4417_BUILD_TESTS=OFF -DZE4417_BUILD_HOST_TESTS=OFF -DZE4417_BUILD_BENCHMARKS=OFF \
    -DZE4417_BUILD_ASSETGEN=OFF -DZE4417_BUILD_EDITOR=OFF > /dev/null
cmake --build "$build_dir/full" --parallel "$jobs" --target ze4417-render
cmake --build "$native_dir" --parallel "$jobs" --target ze4417-render ze4417-demo-source

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"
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
    run_arm64 "$build_dir/full/tools/render/ze4417-render" "$@" "$work/phrase.wav" "$work/arm64-$name.wav"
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
