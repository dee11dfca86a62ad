#!/usr/bin/env bash
# Packages a Windows build: the installer (NSIS) and a .zip of the same files
# for installing by hand.
#
#   scripts/windows/package.sh BUILD_DIR VERSION
#
# writes BUILD_DIR/VantrelZE4417-VERSION-win64-setup.exe and
# BUILD_DIR/VantrelZE4417-VERSION-win64.zip.
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=$(realpath "$1")
version=$2
artefacts="$build_dir/VantrelZE4417_artefacts/Release"
stage="$build_dir/stage"
product="Vantrel ZE4417"

rm -rf "$stage"
mkdir -p "$stage/bin" "$stage/VST3" "$stage/CLAP" "$stage/Presets" "$stage/Manual"
cp "$artefacts/Standalone/$product.exe" "$build_dir/tools/render/ze4417-render.exe" "$stage/bin/"
cp -R "$artefacts/VST3/$product.vst3" "$stage/VST3/"
cp "$artefacts/CLAP/$product.clap" "$stage/CLAP/"
cp -R presets/Factory "$stage/Presets/"
sed 's/$/\r/' LICENSE > "$stage/LICENSE.txt"
scripts/build-manual.sh "$build_dir/manual" >/dev/null
cp "$build_dir/manual/VantrelZE4417 Manual.pdf" "$build_dir/manual/VantrelZE4417 Manual.html" "$stage/Manual/"

setup="$build_dir/VantrelZE4417-$version-win64-setup.exe"
makensis -V2 -DSTAGE="$stage" -DOUTFILE="$setup" -DVERSION="$version" scripts/windows/installer.nsi
chmod 755 "$setup"

# The zip: what the installer puts in each place, in folders named after them.
zip_root="$build_dir/zip/VantrelZE4417-$version-win64"
rm -rf "$build_dir/zip" && mkdir -p "$zip_root"
cp -R "$stage/VST3/$product.vst3" "$stage/CLAP/$product.clap" "$stage/bin/$product.exe" "$stage/bin/ze4417-render.exe" "$stage/LICENSE.txt" "$zip_root/"
cp -R "$stage/Presets" "$stage/Manual" "$zip_root/"
archive="$build_dir/VantrelZE4417-$version-win64.zip"
rm -f "$archive"
(cd "$build_dir/zip" && zip -q -r -X "$archive" "VantrelZE4417-$version-win64")

echo "  installer   $setup"
echo "  zip         $archive"
