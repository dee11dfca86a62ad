#!/usr/bin/env bash
# Installs what the Windows cross-build and its tests need, from Debian:
# MinGW-w64 (POSIX threads), zlib for the target, Wine, NSIS, and the
# source-package tools; and turns on Debian's source packages (deb-src),
# from which the other target libraries are built.
set -euo pipefail

packages=(cmake pkg-config g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 nsis dpkg-dev zip)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

sources=/etc/apt/sources.list.d/ze4417-deb-src.sources
need_update=0
if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # The same mirrors as the binary packages, for source packages.
    as_root tee "$sources" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
    as_root apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi
