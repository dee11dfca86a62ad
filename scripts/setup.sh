#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any is missing.
# Safe to run again: it installs nothing when everything is present.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git patch
    juce-modules-source
    dpf-source  # the CLAP headers the CLAP plug-in is built against
    libgtest-dev libgmock-dev libbenchmark-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev
    libxinerama-dev libxrandr-dev libxcursor-dev libgl-dev libcurl4-gnutls-dev
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    fonts-dejavu-core
    fonts-droid-fallback  # Chinese, Japanese and Korean, for the editor's tests of other scripts
    liblilv-dev lilv-utils lv2-dev
    sordi  # sord_validate: the LV2 bundle's data against the LV2 schemas
    libjack-jackd2-dev
    xvfb xauth xdotool x11-utils python3  # xauth: xvfb-run needs it
    jalv jackd2  # a real LV2 host for the editor's window test
    clang-format  # the test command's layout check
    sox
    # The user manual: Markdown to HTML, HTML to PDF, plots, checks of the PDF.
    # python3-munkres stands in for SciPy, which fontTools (under WeasyPrint)
    # would otherwise pull in with a few hundred MB of build tools.
    python3-markdown weasyprint python3-munkres python3-pil gnuplot-nox poppler-utils
    # The Linux release files and their test in a clean Debian system.
    help2man lintian xz-utils mmdebstrap
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
