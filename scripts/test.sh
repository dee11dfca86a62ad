#!/usr/bin/env bash
# Installs what is missing, builds in Release and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build_dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" --parallel "$jobs"

# Tests run with HOME in a scratch folder, never the user's own.
scratch_home=$(mktemp -d)
trap 'rm -rf "$scratch_home"' EXIT
HOME="$scratch_home" ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs"
