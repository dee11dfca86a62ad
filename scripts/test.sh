#!/usr/bin/env bash
# Installs what is missing, builds everything in Release (the product, its
# tests, benchmarks and developer tools) and runs the whole test suite,
# after checking the sources' layout.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/check-format.sh

build_dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
    -DZE4417_BUILD_TESTS=ON -DZE4417_BUILD_HOST_TESTS=ON \
    -DZE4417_BUILD_BENCHMARKS=ON -DZE4417_BUILD_ASSETGEN=ON
cmake --build "$build_dir" --parallel "$jobs"

# Tests run with HOME in a scratch folder, never the user's own.
scratch_home=$(mktemp -d)
trap 'rm -rf "$scratch_home"' EXIT
HOME="$scratch_home" ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs"
