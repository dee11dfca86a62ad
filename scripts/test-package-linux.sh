#!/usr/bin/env bash
# Makes the Linux release files (scripts/package-linux.sh) and tries them as
# a player would in a clean Debian 12 (tests/package/clean-system-test.sh):
# installed with apt-get and used by a fresh user, removed, then the same
# with the archive's install.sh. Needs root or sudo and Debian's mirror.
# Run after the test command, whose Release build it packages; a build
# folder of the build command gets the VST3 probe added.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
out="$build_dir/packages"
version=$(sed -n 's/^project(VantrelZE4417 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

scripts/package-linux.sh "$out"
cmake -S . -B "$build_dir" -DZE4417_BUILD_HOST_TESTS=ON > /dev/null
cmake --build "$build_dir" --parallel "$jobs" --target ze4417_vst3_probe
tests/package/clean-system-test.sh "$out/vantrel-ze4417_${version}_$(dpkg --print-architecture).deb" \
    "$out/vantrel-ze4417-$version-linux-$(uname -m).tar.xz" "$build_dir/tests/host/ze4417_vst3_probe"
