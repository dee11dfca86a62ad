#!/usr/bin/env bash
# Redraws the editor's reference images (tests/editor/reference) and the
# README screenshots after an intended change of the editor's looks. Look at
# every image before committing: they are what a musician sees.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
cmake --build "$build_dir" --target ze4417_editor_tests

scratch_home=$(mktemp -d)
trap 'rm -rf "$scratch_home"' EXIT
HOME="$scratch_home" ZE4417_UPDATE_REFERENCES="$PWD/tests/editor/reference" \
    "$build_dir/tests/editor/ze4417_editor_tests" --gtest_filter='EditorPixels.*'

# The README shows the editor as a HiDPI screen does (2x artwork); the
# screenshots folder holds the same scene at 1x and at 2x.
mkdir -p docs/screenshots
cp tests/editor/reference/editor_switched_2x.png docs/editor.png
cp tests/editor/reference/editor_switched.png docs/screenshots/editor-1x.png
cp tests/editor/reference/editor_switched_2x.png docs/screenshots/editor-2x.png
echo "References written to tests/editor/reference; screenshots to docs/editor.png and docs/screenshots"
