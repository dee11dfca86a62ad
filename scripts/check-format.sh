#!/usr/bin/env bash
# Checks that the C++ sources are laid out as .clang-format says (the
# recorded golden outputs, which are data, excepted). Run by the test
# command; `scripts/check-format.sh --fix` rewrites the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files -- 'dsp/*' 'processor/*' 'editor/*' 'standalone/*' 'plugin/*' 'tools/*' 'tests/*' 'bench/*' \
    | grep -E '\.(cpp|h)$')

if [ "${1:-}" = --fix ]; then
    clang-format -i "${sources[@]}"
else
    clang-format --dry-run --Werror "${sources[@]}"
    echo "Layout: ${#sources[@]} C++ files as .clang-format says."
fi
