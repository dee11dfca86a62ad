#!/usr/bin/env bash
# The DSP library and its tests, the five models' golden outputs among them,
# cross-built for 64-bit ARM Linux (a Raspberry Pi 4 or 5) with Debian's
# cross toolchain and run under Debian's qemu-user: the golden outputs are
# held to the last bit, so passing means the ARM build sounds bit for bit as
# the x86-64 build. Installs what is missing (the arm64 architecture for
# dpkg, crossbuild-essential-arm64, qemu-user, GoogleTest for arm64) and
# builds into build-arm64/ (BUILD_DIR), JOBS jobs at a time.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

packages=(crossbuild-essential-arm64 qemu-user libgtest-dev:arm64)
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
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
    -DCMAKE_BUILD_TYPE=Release -DZE4417_DSP_ONLY=ON -DZE4417_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" --parallel "$jobs"
qemu-aarch64 -L /usr/aarch64-linux-gnu "$build_dir/tests/ze4417_dsp_tests" --gtest_brief=1
