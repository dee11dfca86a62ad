#!/usr/bin/env bash
# Builds the user manual when its sources changed and installs it where the
# editor's File menu opens it:
#     scripts/install-manual.sh BUILT_FOLDER DOCUMENTS_FOLDER
# puts "VantrelZE4417 Manual.pdf" and ".html" in "Orvane/User Manuals" under
# DOCUMENTS_FOLDER. A copy there that is newer than the build is the user's
# own and is kept.
set -euo pipefail
cd "$(dirname "$0")/.."

built=$1
manual_dir="$2/Orvane/User Manuals"

scripts/build-manual.sh "$built"
mkdir -p "$manual_dir"
cp --update --preserve=timestamps "$built/VantrelZE4417 Manual.pdf" "$built/VantrelZE4417 Manual.html" "$manual_dir/"
