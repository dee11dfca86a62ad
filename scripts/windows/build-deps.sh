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

# The versions of a source package that apt's index lists, newest first.
source_versions() {
    local versions=() v i j
    mapfile -t versions < <(apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)
    for ((i = 0; i < ${#versions[@]}; i++)); do
        for ((j = i + 1; j < ${#versions[@]}; j++)); do
            if dpkg --compare-versions "${versions[j]}" gt "${versions[i]}"; then
                v=${versions[i]} && versions[i]=${versions[j]} && versions[j]=$v
            fi
        done
    done
    [ ${#versions[@]} -eq 0 ] || printf '%s\n' "${versions[@]}"
}

# Fetches and unpacks the newest source of a package that the mirror serves
# (apt checks it against the signed index). A security update's source can
# be missing from the mirror while its binary is there, so the older
# versions the index lists are tried next; no version is pinned here, the
# tests of the Windows build judge the result. Prints "version folder".
unpack() {
    local package=$1 version folder
    for version in $(source_versions "$package"); do
        folder="$work/$package-${version#*:}"
        if [ ! -d "$folder" ]; then
            rm -rf "$work/download" && mkdir -p "$work/download"
            if ! (cd "$work/download" && apt-get source -q --download-only "$package=$version" >&2); then
                echo "build-deps.sh: no source of $package $version on the mirror; trying an older one" >&2
                continue
            fi
            dpkg-source --no-check -x "$work"/download/*.dsc "$folder" >&2
            rm -rf "$work/download"
        fi
        echo "$version $folder"
        return 0
    done
    echo "build-deps.sh: Debian serves no source of $package (is deb-src in apt's sources?)" >&2
    return 1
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

# A library is built while its stamp names a version the index still lists.
built() { [ -f "$prefix/.built-$1" ] && source_versions "$2" | grep -qxF -- "$(cat "$prefix/.built-$1")"; }
stamp() { echo "$2" > "$prefix/.built-$1"; }

if ! built libpng libpng1.6; then
    read -r libpng_version source < <(unpack libpng1.6)
    echo "Building libpng $libpng_version for Windows"
    cmake_install "$source" "$work/build-libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF
    stamp libpng "$libpng_version"
fi

if ! built libjpeg libjpeg-turbo; then
    read -r libjpeg_version source < <(unpack libjpeg-turbo)
    echo "Building libjpeg-turbo $libjpeg_version for Windows"
    cmake_install "$source" "$work/build-libjpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
    # JUCE's JPEG reader includes the library's internal header, and reads
    # the headers inside a namespace of its own, where the library's boolean
    # must exist whether or not Windows' rpcndr.h was read before.
    cp "$source/jpegint.h" "$prefix/include/"
    sed -i 's|^#ifndef __RPCNDR_H__.*$|#if 1 /* always: see scripts/windows/build-deps.sh */|' "$prefix/include/jconfig.h"
    stamp libjpeg "$libjpeg_version"
fi

if ! built googletest googletest; then
    read -r googletest_version source < <(unpack googletest)
    echo "Building GoogleTest $googletest_version for Windows"
    cmake_install "$source" "$work/build-googletest" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
    stamp googletest "$googletest_version"
fi
