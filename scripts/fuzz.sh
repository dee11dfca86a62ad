#!/usr/bin/env bash
# Fuzzes the state and preset readers with libFuzzer for a while.
#   scripts/fuzz.sh [SECONDS]      (default 60)
# Builds with clang, AddressSanitizer and UndefinedBehaviourSanitizer in
# build-fuzz/, starts from the saved corpus (tests/fuzz/corpus) and keeps what
# it finds in build-fuzz/corpus; crashing inputs land in build-fuzz/crashes.
# To keep new interesting inputs, merge them into the saved corpus:
#   build-fuzz/tests/fuzz/ze4417_patch_fuzzer -merge=1 tests/fuzz/corpus build-fuzz/corpus
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
scripts/setup.sh

missing=()
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=build-fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g"
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DZE4417_FUZZ=ON -DZE4417_BUILD_BENCHMARKS=OFF -DZE4417_BUILD_EDITOR=OFF -DZE4417_BUILD_ASSETGEN=OFF
cmake --build "$build_dir" --parallel "${JOBS:-$(nproc)}" --target ze4417_patch_fuzzer

mkdir -p "$build_dir/corpus" "$build_dir/crashes"
fuzz_home=$(mktemp -d)
trap 'rm -rf "$fuzz_home"' EXIT
HOME="$fuzz_home" "$build_dir/tests/fuzz/ze4417_patch_fuzzer" \
    -max_total_time="$seconds" -max_len=65536 -artifact_prefix="$build_dir/crashes/" \
    "$build_dir/corpus" tests/fuzz/corpus
