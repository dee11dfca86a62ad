#!/usr/bin/env bash
# Builds the target libraries the Windows build needs and Debian ships only
# for Linux, from Debian's own source packages, as static MinGW libraries:
#
#   scripts/windows/build-deps.sh PREFIX
#
# installs libpng, libjpeg (libjpeg-turbo without SIMD) and GoogleTest into
# PREFIX. Each library is built once; a stamp in PREFIX names the version,
# so a second run only checks the stamps.
set -euo pipefail
cd "$(dirname "$0")/../.."

prefix=$(realpath -m "$1")
work="$prefix/../deps-src"
toolchain="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake"
jobs=${JOBS:-$(nproc)}
mkdir -p "$prefix" "$work"

# Versions whose source Debian serves (a security update's source may be
# missing from the mirror while its binary is there).
libpng_version=1.6.39-2+deb12u5
libjpeg_version=1:2.1.5-2
googletest_version=1.12.1-0.2

# Fetches and unpacks a source package (apt checks it against the signed
# index); prints the unpacked folder.
unpack() {
    local package=$1 version=$2 folder
    folder="$work/$package-${version#*:}"
    if [ ! -d "$folder" ]; then
        rm -rf "$work/download" && mkdir -p "$work/download"
        (cd "$work/download" && apt-get source -q --download-only "$package=$version" >&2)
        dpkg-source --no-check -x "$work"/download/*.dsc "$folder" >&2
        rm -rf "$work/download"
    fi
    echo "$folder"
}

# Configures, builds and installs one CMake project for the target.
cmake_install() {
    local source=$1 build=$2
    shift 2
    cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
    cmake --build "$build" --parallel "$jobs" >/dev/null
    cmake --install "$build" >/dev/null
}

built() { [ -f "$prefix/.built-$1" ] && [ "$(cat "$prefix/.built-$1")" = "$2" ]; }
stamp() { echo "$2" > "$prefix/.built-$1"; }

if ! built libpng "$libpng_version"; then
    echo "Building libpng $libpng_version for Windows"
    source=$(unpack libpng1.6 "$libpng_version")
    cmake_install "$source" "$work/build-libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF
    stamp libpng "$libpng_version"
fi

if ! built libjpeg "$libjpeg_version"; then
    echo "Building libjpeg-turbo $libjpeg_version for Windows"
    source=$(unpack libjpeg-turbo "$libjpeg_version")
    cmake_install "$source" "$work/build-libjpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
    # JUCE's JPEG reader includes the library's internal header, and reads
    # the headers inside a namespace of its own, where the library's boolean
    # must exist whether or not Windows' rpcndr.h was read before.
    cp "$source/jpegint.h" "$prefix/include/"
    sed -i 's|^#ifndef __RPCNDR_H__.*$|#if 1 /* always: see scripts/windows/build-deps.sh */|' "$prefix/include/jconfig.h"
    stamp libjpeg "$libjpeg_version"
fi

if ! built googletest "$googletest_version"; then
    echo "Building GoogleTest $googletest_version for Windows"
    source=$(unpack googletest "$googletest_version")
    cmake_install "$source" "$work/build-googletest" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
    stamp googletest "$googletest_version"
fi
