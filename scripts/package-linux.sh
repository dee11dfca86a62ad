#!/usr/bin/env bash
# Makes the Linux release files from a Release build (building what is
# missing first):
#
#     scripts/package-linux.sh [OUT]          default OUT: build/packages
#     scripts/package-linux.sh --stage FOLDER  only lay out the portable files
#
#   vantrel-ze4417_<version>_<arch>.deb                for every user, under /usr
#   vantrel-ze4417-<version>-linux-<machine>.tar.xz    for one user, with install.sh
#
# and lintian's report on the package in OUT/lintian.txt (an error fails).
# BUILD_DIR chooses the build folder (default build; an existing
# configuration is kept, so the test command's build serves) and JOBS the
# number of parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

scripts/setup.sh

build_dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
version=$(sed -n 's/^project(VantrelZE4417 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
machine=$(uname -m)
name=vantrel-ze4417
artefacts="$build_dir/VantrelZE4417_artefacts/Release"

build() {
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
            -DZE4417_BUILD_TESTS=OFF -DZE4417_BUILD_HOST_TESTS=OFF \
            -DZE4417_BUILD_BENCHMARKS=OFF -DZE4417_BUILD_ASSETGEN=OFF
    fi
    if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build_dir/CMakeCache.txt"; then
        echo "package-linux.sh: $build_dir is not a Release build" >&2
        exit 1
    fi
    cmake --build "$build_dir" --parallel "$jobs" --target \
        VantrelZE4417_VST3 VantrelZE4417_LV2 VantrelZE4417_CLAP VantrelZE4417_Standalone ze4417-render
    scripts/build-manual.sh "$build_dir/manual"
}

# A manual page from the program's own --help and --version, so the two can
# never say different things; the sections --help lacks come from
# packaging/linux/PROGRAM.h2m.
manual_page() {
    local program=$1 binary=$2 out=$3
    env -u DISPLAY help2man --no-info --section=1 --source="Vantrel ZE4417 $version" \
        --include="packaging/linux/$program.h2m" --output="$out.tmp" "$binary"
    gzip -9n < "$out.tmp" > "$out"
    rm "$out.tmp"
}

# The files of a user-level install, as the archive holds them and
# packaging/linux/install.sh copies them. Binaries are stripped of their
# symbols.
stage_portable() {
    local stage=$1
    rm -rf "$stage"
    mkdir -p "$stage"/{vst3,lv2,clap,bin,share/man/man1,share/applications,share/icons,presets,manual}
    cp -R "$artefacts/VST3/Vantrel ZE4417.vst3" "$stage/vst3/"
    cp -R "$artefacts/LV2/Vantrel ZE4417.lv2" "$stage/lv2/"
    cp "$artefacts/CLAP/Vantrel ZE4417.clap" "$stage/clap/"
    install -m 755 "$artefacts/Standalone/Vantrel ZE4417" "$stage/bin/vantrel-ze4417"
    install -m 755 "$build_dir/tools/render/ze4417-render" "$stage/bin/ze4417-render"
    find "$stage" -type f \( -name '*.so' -o -name '*.clap' -o -path '*/bin/*' \) \
        -exec strip --strip-unneeded {} +
    chmod 644 "$stage/vst3/Vantrel ZE4417.vst3/Contents/"*/*.so "$stage/lv2/Vantrel ZE4417.lv2/"*.so "$stage/clap/"*.clap
    for program in vantrel-ze4417 ze4417-render; do
        manual_page "$program" "$stage/bin/$program" "$stage/share/man/man1/$program.1.gz"
    done
    cp standalone/vantrel-ze4417.desktop.in "$stage/share/applications/"
    cp -R assets/icons/hicolor "$stage/share/icons/"
    cp -R presets/Factory "$stage/presets/"
    cp -p "$build_dir/manual/VantrelZE4417 Manual.pdf" "$build_dir/manual/VantrelZE4417 Manual.html" "$stage/manual/"
    cp packaging/linux/install.sh LICENSE "$stage/"
    chmod -R u+rwX,go+rX,go-w "$stage"
}

# The Debian changelog of this version, from the top section of
# CHANGELOG.md, dated by the last commit.
debian_changelog() {
    local date
    date=$(git log -1 --format=%aD 2>/dev/null || date -R)
    echo "$name ($version) stable; urgency=medium"
    echo
    # Each item of the section on one line, then wrapped to 78 columns.
    awk '/^## / { n++; next }
         n == 1 && /^- / { if (item) print item; item = substr($0, 3); next }
         n == 1 && /^  / { sub(/^ +/, ""); item = item " " $0 }
         END { if (item) print item }' CHANGELOG.md |
        while IFS= read -r item; do
            fmt -w 74 <<< "$item" | sed -e '1s/^/  * /' -e '2,$s/^/    /'
        done
    echo
    echo " -- Orvane <support@orvane.invalid>  $date"
}

# The portable files moved to where a Debian system keeps them.
stage_debian() {
    local portable=$1 root=$2 doc
    rm -rf "$root"
    doc="$root/usr/share/doc/$name"
    mkdir -p "$root"/usr/{bin,lib/vst3,lib/lv2,lib/clap,share/applications,share/man/man1} \
        "$root/usr/share/$name" "$doc" "$root/DEBIAN"
    cp -R "$portable/vst3/." "$root/usr/lib/vst3/"
    cp -R "$portable/lv2/." "$root/usr/lib/lv2/"
    cp -R "$portable/clap/." "$root/usr/lib/clap/"
    cp -R "$portable/bin/." "$root/usr/bin/"
    cp -R "$portable/share/man/man1/." "$root/usr/share/man/man1/"
    cp -R "$portable/share/icons" "$root/usr/share/"
    sed "s|@BIN_DIR@/||" "$portable/share/applications/vantrel-ze4417.desktop.in" \
        > "$root/usr/share/applications/vantrel-ze4417.desktop"
    cp -R "$portable/presets" "$portable/manual" "$root/usr/share/$name/"
    cp packaging/linux/copyright "$doc/"
    gzip -9n < CHANGELOG.md > "$doc/changelog.gz"
    debian_changelog | gzip -9n > "$doc/changelog.Debian.gz"
    # The manual is program data (the File menu opens it); its place among
    # the documentation is a link.
    ln -s "../../$name/manual" "$doc/manual"
    chmod -R u+rwX,go+rX,go-w "$root"
}

# Depends and Recommends from the libraries the binaries link and the ones
# JUCE opens at run time (the X11 extensions for the editor, JACK and the
# screen saver extension for the standalone program), as dpkg-shlibdeps
# finds their packages. The libraries opened at run time are read from the
# binaries' own text; JACK and the screen saver are only recommended, since
# the program runs on ALSA and without them.
library_dependencies() {
    local root=$1 work=$2
    local -a binaries=() opened=() optional=()
    mapfile -d '' binaries < <(find "$root/usr" -type f \( -name '*.so' -o -name '*.clap' -o -path '*/usr/bin/*' \) -print0)
    local multiarch
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
    while read -r soname; do
        local library="/usr/lib/$multiarch/$soname"
        [ -e "$library" ] || library="/lib/$multiarch/$soname"
        [ -e "$library" ] || { echo "package-linux.sh: $soname, which JUCE opens, is not installed" >&2; exit 1; }
        case "$soname" in
            libjack.so.* | libXss.so.*) optional+=("$library") ;;
            *) opened+=("$library") ;;
        esac
    done < <(strings "${binaries[@]}" | grep -E '^lib[A-Za-z0-9_+-]+\.so\.[0-9]+$' | sort -u |
        grep -v -x -F -f <(objdump -p "${binaries[@]}" | awk '/NEEDED/ { print $2 }' | sort -u))

    # dpkg-shlibdeps reads the libraries' packages from stubs that link them.
    rm -rf "$work" && mkdir -p "$work/debian"
    printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" > "$work/debian/control"
    gcc -shared -o "$work/opened.so" -Wl,--no-as-needed "${opened[@]}"
    gcc -shared -o "$work/optional.so" -Wl,--no-as-needed "${optional[@]}"
    local absolute=()
    for b in "${binaries[@]}"; do absolute+=("$(realpath "$b")"); done
    # (Its warnings about the stubs, which lie outside the package and use
    # no symbols, are dropped.)
    (cd "$work" && dpkg-shlibdeps -O -dDepends "${absolute[@]}" "$work/opened.so" \
        -dRecommends "$work/optional.so" 2> >(grep -v -e "should already be installed" -e "useless dependency" >&2))
}

make_deb() {
    local root=$1 out=$2 work=$3 depends recommends fields
    fields=$(library_dependencies "$root" "$work")
    depends=$(sed -n 's/^shlibs:Depends=//p' <<< "$fields")
    recommends=$(sed -n 's/^shlibs:Recommends=//p' <<< "$fields")
    cat > "$root/DEBIAN/control" <<EOT
Package: $name
Version: $version
Architecture: $arch
Maintainer: Orvane <support@orvane.invalid>
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Recommends: $recommends, xdg-utils
Section: sound
Priority: optional
Homepage: https://orvane.invalid
Description: stereo delay plug-in with five delay characters
 Vantrel ZE4417 is a stereo delay with five delay characters (digital,
 analog, tape, lo-fi and reverse), each a model of a delay circuit with its
 own filters, companders and saturation; delay times free or locked to the
 host's tempo, feedback, modulation, ping-pong, trails and tap tempo.
 Twelve programs with two parameter sets each, and factory presets.
 .
 This package holds the VST3, LV2 and CLAP plug-ins for DAWs, a standalone
 program that plays an audio interface's input through the delay (ALSA or
 JACK), and ze4417-render, which runs audio files through it from the
 command line.
EOT
    (cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
    chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s) \
        dpkg-deb --root-owner-group -Zxz --build "$root" "$out" > /dev/null
}

if [ "${1:-}" = "--stage" ]; then
    [ $# -eq 2 ] || { echo "usage: package-linux.sh --stage FOLDER" >&2; exit 2; }
    build
    stage_portable "$2"
    exit 0
fi

out=${1:-$build_dir/packages}
build
mkdir -p "$out"
out=$(cd "$out" && pwd)
work="$out/work"
portable_name="$name-$version-linux-$machine"
deb="$out/${name}_${version}_$arch.deb"
archive="$out/$portable_name.tar.xz"

stage_portable "$work/$portable_name"
tar -C "$work" --owner=0 --group=0 --sort=name -cJf "$archive" "$portable_name"

stage_debian "$work/$portable_name" "$work/deb"
make_deb "$work/deb" "$deb" "$work/shlibs"

# What the archive asks of another distribution: the newest glibc and
# libstdc++ symbol versions its binaries use, and the libraries they link.
mapfile -t binary_list < <(find "$work/$portable_name" -type f \( -name '*.so' -o -name '*.clap' -o -path '*/bin/*' \))
glibc=$(objdump -T "${binary_list[@]}" | grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -n 1)
glibcxx=$(objdump -T "${binary_list[@]}" | grep -o 'GLIBCXX_[0-9.]*' | sort -uV | tail -n 1)
linked=$(objdump -p "${binary_list[@]}" | awk '/NEEDED/ { print $2 }' | sort -u | tr '\n' ' ')

# lintian: errors fail, the rest is reported.
lintian --tag-display-limit 0 --info "$deb" > "$out/lintian.txt" 2>&1 || true
if grep -q '^E:' "$out/lintian.txt"; then
    cat "$out/lintian.txt" >&2
    echo "package-linux.sh: lintian found errors" >&2
    exit 1
fi
rm -rf "$work"

cd "$source_dir"
echo "Linux release files of Vantrel ZE4417 $version:"
ls -l "$deb" "$archive" | awk '{ printf "  %s  (%d kB)\n", $NF, $5 / 1024 }'
echo "  Depends: $(dpkg-deb -f "$deb" Depends)"
echo "  Recommends: $(dpkg-deb -f "$deb" Recommends)"
echo "  lintian: $(grep -c '^[EWIP]:' "$out/lintian.txt" || true) remarks, in $out/lintian.txt"
echo "  the archive needs $glibc and $glibcxx (GCC 12's libstdc++) or later, and: $linked"
