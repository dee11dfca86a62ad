#!/usr/bin/env bash
# Redraws the manual's pictures (docs/manual/figures): the editor and its
# panels from the editor tests' scenes, a labelled picture of the pedal, and
# the plots of every delay type made through the renderer. Run it after a
# change of the editor's looks or of a delay type's sound, look at every
# picture, and commit them; scripts/build-manual.sh then builds the manual.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
cmake --build "$build_dir" --target ze4417_editor_tests ze4417-render

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home"
HOME="$scratch/home" ZE4417_UPDATE_REFERENCES="$scratch/scenes" \
    "$build_dir/tests/editor/ze4417_editor_tests" --gtest_filter='EditorPixels.*' > /dev/null
HOME="$scratch/home" /usr/bin/python3 docs/manual/tools/figures.py \
    --render "$build_dir/tools/render/ze4417-render" --scenes "$scratch/scenes" --out docs/manual/figures
echo "Pictures written to docs/manual/figures"
