#!/bin/sh
# Installs Vantrel ZE4417 for the current user from the folder this script
# is in, or removes it again:
#
#     ./install.sh               install (an earlier install is replaced)
#     ./install.sh --uninstall   remove what the install put in place
#
# Plug-ins go to ~/.vst3, ~/.lv2 and ~/.clap, the programs to ~/.local/bin,
# their manual pages, desktop entry and icons under ~/.local/share. The
# factory presets join your preset folder and the user manual goes where the
# editor's File menu opens it, both under your documents folder; a preset
# you already have is never replaced, and the uninstall leaves your presets
# alone.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
vst3_dir=$HOME/.vst3
lv2_dir=$HOME/.lv2
clap_dir=$HOME/.clap
bin_dir=$HOME/.local/bin
man_dir=$data_home/man/man1
apps_dir=$data_home/applications
icons_dir=$data_home/icons/hicolor

vst3="Vantrel ZE4417.vst3"
lv2="Vantrel ZE4417.lv2"
clap="Vantrel ZE4417.clap"
programs="vantrel-ze4417 ze4417-render"
manuals="VantrelZE4417 Manual.pdf
VantrelZE4417 Manual.html"

# The documents folder as the plug-in finds it: the XDG documents folder,
# else ~/Documents.
documents_folder() {
    documents=$HOME/Documents
    dirs=${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs
    if [ -f "$dirs" ]; then
        line=$(grep -E '^[[:space:]]*XDG_DOCUMENTS_DIR=' "$dirs" | head -n 1 || true)
        if [ -n "$line" ]; then
            dir=$(printf '%s\n' "${line#*=}" | sed -e 's/"//g' -e "s|\$HOME|$HOME|")
            [ -d "$dir" ] && documents=$dir
        fi
    fi
    printf '%s\n' "$documents"
}

documents=$(documents_folder)
preset_dir="$documents/Orvane/Presets/VantrelZE4417"
manual_dir="$documents/Orvane/User Manuals"

install_files() {
    mkdir -p "$vst3_dir" "$lv2_dir" "$clap_dir" "$bin_dir" "$man_dir" "$apps_dir" "$icons_dir" "$preset_dir" "$manual_dir"
    rm -rf "$vst3_dir/$vst3" "$lv2_dir/$lv2"
    cp -R "$here/vst3/$vst3" "$vst3_dir/"
    cp -R "$here/lv2/$lv2" "$lv2_dir/"
    cp "$here/clap/$clap" "$clap_dir/"
    for program in $programs; do
        cp "$here/bin/$program" "$bin_dir/"
        cp "$here/share/man/man1/$program.1.gz" "$man_dir/"
    done
    sed "s|@BIN_DIR@|$bin_dir|" "$here/share/applications/vantrel-ze4417.desktop.in" > "$apps_dir/vantrel-ze4417.desktop"
    cp -R "$here/share/icons/hicolor/." "$icons_dir/"
    touch "$icons_dir"  # desktops re-read an icon theme whose folder is newer than its cache
    # Presets: a file you already have is never replaced.
    (cd "$here/presets" && find . -type f -name '*.vzep') | while IFS= read -r preset; do
        [ -e "$preset_dir/$preset" ] && continue
        mkdir -p "$(dirname "$preset_dir/$preset")"
        cp "$here/presets/$preset" "$preset_dir/$preset"
    done
    # The manual: a copy of yours that is newer than this one is kept.
    printf '%s\n' "$manuals" | while IFS= read -r manual; do
        [ "$manual_dir/$manual" -nt "$here/manual/$manual" ] || cp -p "$here/manual/$manual" "$manual_dir/"
    done

    cat <<EOT
Vantrel ZE4417 is installed for $(id -un):
  VST3        $vst3_dir/$vst3
  LV2         $lv2_dir/$lv2
  CLAP        $clap_dir/$clap
  standalone  $bin_dir/vantrel-ze4417 (also in the application menu)
  renderer    $bin_dir/ze4417-render (man ze4417-render)
  presets     $preset_dir/Factory
  manual      $manual_dir/VantrelZE4417 Manual.pdf
EOT
    case ":$PATH:" in
        *":$bin_dir:"*) ;;
        *) echo "  ($bin_dir is not on your PATH; add it to run the programs by name)" ;;
    esac
}

uninstall_files() {
    rm -rf "$vst3_dir/$vst3" "$lv2_dir/$lv2" "$clap_dir/$clap" "$apps_dir/vantrel-ze4417.desktop"
    for program in $programs; do
        rm -f "$bin_dir/$program" "$man_dir/$program.1.gz"
    done
    (cd "$here/share/icons/hicolor" && find . -type f) | while IFS= read -r icon; do
        rm -f "$icons_dir/$icon"
    done
    # The manual only where it is still the copy this install put there.
    printf '%s\n' "$manuals" | while IFS= read -r manual; do
        if cmp -s "$here/manual/$manual" "$manual_dir/$manual"; then
            rm -f "$manual_dir/$manual"
        fi
    done
    rmdir "$manual_dir" "$documents/Orvane" 2>/dev/null || true
    echo "Vantrel ZE4417 is removed. Your presets stay in $preset_dir."
}

case "${1:-}" in
    "") install_files ;;
    --uninstall) uninstall_files ;;
    -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' ;;
    *)
        echo "usage: install.sh [--uninstall]" >&2
        exit 2
        ;;
esac
