#!/usr/bin/env bash
# Builds the user manual from docs/manual: "VantrelZE4417 Manual.pdf" and
# "VantrelZE4417 Manual.html" in the folder given (default build/manual).
# Nothing is done when both are newer than every file of docs/manual.
# The pictures in docs/manual/figures are redrawn separately, by
# scripts/update-manual-figures.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-${BUILD_DIR:-build}/manual}
pdf="$out/VantrelZE4417 Manual.pdf"
html="$out/VantrelZE4417 Manual.html"

if [ -f "$pdf" ] && [ -f "$html" ] &&
    [ -z "$(find docs/manual CMakeLists.txt -type f \( -newer "$pdf" -o -newer "$html" \) -print -quit)" ]; then
    exit 0
fi

# Debian's own Python, which has the Debian packages (another python3 may
# come first on PATH).
if ! /usr/bin/python3 -c 'import markdown, weasyprint' 2>/dev/null; then
    echo "build-manual.sh: Python-Markdown or WeasyPrint is missing; run scripts/setup.sh" >&2
    exit 1
fi

version=$(sed -n 's/^project(VantrelZE4417 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
/usr/bin/python3 docs/manual/tools/build_manual.py --out "$out" --version "${version:-unknown}"
