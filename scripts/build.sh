#!/usr/bin/env bash
# Installs what is missing, builds what a user installs in Release (the
# plug-ins, the standalone program and the renderer; no tests, benchmarks or
# developer tools), installs them for the current user and renders a demo
# through every delay type.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build_dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
    -DZE4417_BUILD_TESTS=OFF -DZE4417_BUILD_HOST_TESTS=OFF \
    -DZE4417_BUILD_BENCHMARKS=OFF -DZE4417_BUILD_ASSETGEN=OFF
cmake --build "$build_dir" --parallel "$jobs"

artefacts="$build_dir/VantrelZE4417_artefacts/Release"
vst3_dir="$HOME/.vst3"
lv2_dir="$HOME/.lv2"
clap_dir="$HOME/.clap"
bin_dir="$HOME/.local/bin"
demo_dir="$build_dir/demos"

# Plug-ins: replace an older copy of the same bundle, touch nothing else.
mkdir -p "$vst3_dir" "$lv2_dir" "$clap_dir" "$bin_dir"
rm -rf "$vst3_dir/Vantrel ZE4417.vst3" "$lv2_dir/Vantrel ZE4417.lv2"
cp -R "$artefacts/VST3/Vantrel ZE4417.vst3" "$vst3_dir/"
cp -R "$artefacts/LV2/Vantrel ZE4417.lv2" "$lv2_dir/"
install -m 755 "$artefacts/CLAP/Vantrel ZE4417.clap" "$clap_dir/Vantrel ZE4417.clap"
install -m 755 "$artefacts/Standalone/Vantrel ZE4417" "$bin_dir/vantrel-ze4417"
install -m 755 "$build_dir/tools/render/ze4417-render" "$bin_dir/ze4417-render"

# The standalone program in the desktop's application menu.
apps_dir="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps_dir"
sed "s|@BIN_DIR@|$bin_dir|" standalone/vantrel-ze4417.desktop.in > "$apps_dir/vantrel-ze4417.desktop"
icons_dir="${XDG_DATA_HOME:-$HOME/.local/share}/icons"
mkdir -p "$icons_dir"
cp -R assets/icons/hicolor "$icons_dir/"
touch "$icons_dir/hicolor"  # desktops re-read an icon theme whose folder is newer than its cache

# Factory presets into the preset folder, found the way the plug-in finds it
# (the XDG documents folder, else ~/Documents); a file the user already has
# is never overwritten.
documents="$HOME/Documents"
if [ -f "$HOME/.config/user-dirs.dirs" ]; then
    line=$(grep -E '^[[:space:]]*XDG_DOCUMENTS_DIR' "$HOME/.config/user-dirs.dirs" | head -n 1 || true)
    if [ -n "$line" ]; then
        dir=${line#*=}
        dir=${dir//\"/}
        dir=${dir//\$HOME/$HOME}
        [ -d "$dir" ] && documents=$dir
    fi
fi
preset_dir="$documents/Orvane/Presets/VantrelZE4417"
mkdir -p "$preset_dir"
cp -R -n presets/Factory "$preset_dir/"

# The user manual, where the editor's File menu opens it; a copy of the
# user's that is newer than this build is kept.
scripts/install-manual.sh "$build_dir/manual" "$documents"
manual_dir="$documents/Orvane/User Manuals"

# Demos: one phrase through each of the five delay types.
mkdir -p "$demo_dir"
"$build_dir/tools/render/ze4417-demo-source" "$demo_dir/phrase.wav"
types=(Digital Analog Tape Lo-Fi Reverse)
for i in 0 1 2 3 4; do
    value=$(awk "BEGIN { print $i / 4 }")
    "$build_dir/tools/render/ze4417-render" --set "delayType=$value" --set feedback=0.55 \
        --set wetLevel=0.4 --set delaySyncOn=1 --set delaySync=0.5 --tail 2 \
        "$demo_dir/phrase.wav" "$demo_dir/phrase-${types[$i]}.wav"
done

cat <<EOT

Vantrel ZE4417 is built and installed:
  VST3        $vst3_dir/Vantrel ZE4417.vst3
  LV2         $lv2_dir/Vantrel ZE4417.lv2
  CLAP        $clap_dir/Vantrel ZE4417.clap
  standalone  $bin_dir/vantrel-ze4417 (in the application menu: $apps_dir/vantrel-ze4417.desktop)
  renderer    $bin_dir/ze4417-render
  presets     $preset_dir/Factory
  manual      $manual_dir/VantrelZE4417 Manual.pdf (and .html)
  demos       $demo_dir/phrase-{Digital,Analog,Tape,Lo-Fi,Reverse}.wav (from $demo_dir/phrase.wav)
EOT
case ":$PATH:" in
    *":$bin_dir:"*) ;;
    *) echo "  ($bin_dir is not on your PATH; add it to run the programs by name)" ;;
esac
