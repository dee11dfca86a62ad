#!/usr/bin/env bash
# Builds the product for 64-bit ARM Linux (a Raspberry Pi 4 or 5, ARM laptops
# and pedalboards) on an x86-64 Debian 12 with Debian's cross toolchain:
# the LV2 bundle, the VST3 and CLAP plug-ins, the standalone program and the
# renderer, in build-arm64/ (BUILD_DIR), JOBS jobs at a time.
# Installs what is missing first: the arm64 architecture for dpkg,
# crossbuild-essential-arm64, qemu-user (which runs the build's own helper
# programs, and the tests), and the arm64 development packages JUCE links.
# Further arguments go to CMake's configure step (scripts/test-arm64.sh
# builds its tests this way); TARGETS names what to build (everything by
# default).
set -euo pipefail
cd "$(dirname "$0")/.."

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

packages=(crossbuild-essential-arm64 qemu-user libgtest-dev:arm64 liblilv-dev:arm64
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
jobs=${JOBS:-$(nproc)}
juce_dir=$(dirname "$(ls /usr/lib/*/cmake/JUCE-*/JUCEConfig.cmake | head -n 1)")

# JUCE's configuration is architecture-free (its helper juceaide is built
# for this machine); the plug-ins, the programs and the tools the build runs
# (the LV2 preset writer) are built for arm64, and the last run under qemu.
# A configure for the DSP library alone has no use for the JUCE options:
# that is expected, not worth a warning.
cmake --no-warn-unused-cli -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
    -DCMAKE_BUILD_TYPE=Release -DJUCE_DIR="$juce_dir" \
    -DZE4417_BUILD_TESTS=OFF -DZE4417_BUILD_HOST_TESTS=OFF -DZE4417_BUILD_BENCHMARKS=OFF \
    -DZE4417_BUILD_ASSETGEN=OFF "$@"
read -r -a targets <<< "${TARGETS:-all}"
cmake --build "$build_dir" --parallel "$jobs" --target "${targets[@]}"

if [ -z "${TARGETS:-}" ]; then
    echo "Built for arm64 in $build_dir/VantrelZE4417_artefacts/Release: LV2, VST3, CLAP, Standalone;"
    echo "the renderer in $build_dir/tools/render/ze4417-render"
fi
