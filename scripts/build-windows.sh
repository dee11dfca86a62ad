#!/usr/bin/env bash
# Cross-builds the Windows x86-64 plug-in on Debian with MinGW-w64: the VST3,
# the CLAP, the standalone program and the renderer, into build-windows/ (the
# libraries Debian ships only for Linux are built there once, from Debian's
# source packages, and kept for the next run), then packages them as an
# installer and a .zip (scripts/windows/package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/windows/setup.sh

build_dir=${WINDOWS_BUILD_DIR:-build-windows}
jobs=${JOBS:-$(nproc)}
deps="$PWD/$build_dir/deps"

scripts/windows/build-deps.sh "$deps"

export ZE4417_WINDOWS_DEPS="$deps"
export PKG_CONFIG_LIBDIR="$deps/lib/pkgconfig:$deps/share/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig"
export PKG_CONFIG_SYSROOT_DIR=
cmake -S . -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$deps" \
    -DJUCE_DIR="$(dirname "$(ls /usr/lib/*/cmake/JUCE-*/JUCEConfig.cmake | head -n 1)")" \
    -DZE4417_BUILD_TESTS="${ZE4417_WINDOWS_TESTS:-OFF}" \
    -DZE4417_BUILD_BENCHMARKS=OFF \
    -DZE4417_BUILD_ASSETGEN=OFF \
    -DGTest_DIR="$deps/lib/cmake/GTest"
cmake --build "$build_dir" --parallel "$jobs" ${ZE4417_WINDOWS_TARGETS:+--target $ZE4417_WINDOWS_TARGETS}

artefacts="$build_dir/VantrelZE4417_artefacts/Release"
echo
echo "Windows build in $build_dir:"
echo "  VST3        $artefacts/VST3/Vantrel ZE4417.vst3"
echo "  CLAP        $artefacts/CLAP/Vantrel ZE4417.clap"
echo "  standalone  $artefacts/Standalone/Vantrel ZE4417.exe"
echo "  renderer    $build_dir/tools/render/ze4417-render.exe"
if [ -z "${ZE4417_WINDOWS_TARGETS:-}" ]; then
    version=$(sed -n 's/^project(VantrelZE4417 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    scripts/windows/package.sh "$build_dir" "$version"
fi
