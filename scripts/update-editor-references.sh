#!/usr/bin/env bash
# Redraws the editor's reference images (tests/editor/reference) and the
# README screenshot after an intended change of the editor's looks. Look at
# every image before committing: they are what a musician sees.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
cmake --build "$build_dir" --target ze4417_editor_tests

scratch_home=$(mktemp -d)
trap 'rm -rf "$scratch_home"' EXIT
HOME="$scratch_home" ZE4417_UPDATE_REFERENCES="$PWD/tests/editor/reference" \
    "$build_dir/tests/editor/ze4417_editor_tests" --gtest_filter='EditorPixels.*'

mkdir -p docs
cp tests/editor/reference/editor_switched.png docs/editor.png
echo "References written to tests/editor/reference; screenshot to docs/editor.png"
