#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building (and, with "test", testing) Rechnolo needs; "deb"
# installs what scripts/build-deb.sh needs to build and check the Debian package.
# "web" installs what ./run.sh --web needs to build the browser's module and serve the page.
# Usage: scripts/install-deps.sh run|test|deb|web
# Only missing packages are installed, so a machine that has everything is left alone
# and no package list is fetched.
set -euo pipefail

run_packages=(
    g++ make cmake
    qt6-base-dev
    libgl-dev # Qt6's CMake config looks for the OpenGL headers even for plain widgets
    # the window needs real fonts to lay out text; the faces come from these two packages
    # (see src/vcl/style.cpp for why fonts-liberation2)
    fontconfig fonts-liberation2 fonts-dejavu-core
    # Qt's own dialogs in the teacher's window (print, files) in German
    qt6-translations-l10n
)
test_packages=(
    ccache # the builds compile through it when it is there (CMakeLists.txt)
    ninja-build lld # test.sh builds with Ninja; the builds link with lld when it is there
    libgtest-dev
    libbenchmark-dev
    xvfb xauth xdotool x11-utils x11-apps netpbm # tests that drive the real window and take screenshots
    libxcb-damage0-dev # bench/startup: the start-up benchmark watches the screen of its own Xvfb
    poppler-utils # pdftotext, pdfinfo and pdftoppm read back the worksheets rechnolo-blatt writes
    desktop-file-utils appstream # the install tree test validates the desktop entry and metainfo
    reuse # test.sh checks that every file names its licence (reuse lint)
    # the AT-SPI test reads the program as a screen reader does: the accessibility bus and its
    # launcher, the python client, and a D-Bus session of its own
    at-spi2-core python3-pyatspi dbus dbus-bin
    # most desktops have dbus-x11, whose libdbus would start a session bus of its own
    # (dbus-launch --autolaunch) for a program that asks for one where none runs; with it
    # installed the no-files tests check the worse case
    dbus-x11
    strace # the test that a round writes no file reads the program's file calls
    # the Wayland test: a headless compositor (with weston-screenshooter) and Qt's Wayland plugin
    weston qt6-wayland
    icewm # the scaling test: a real window manager whose task bar takes room from the screen
    # the plain core layers built for WebAssembly (wasm/, cmake/wasm32-wasi.cmake), whose golden
    # vectors run under node's WASI
    clang-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
    nodejs
    chromium # the browser's page is checked in Debian's chromium, driven over its debugging pipe
    webkit2gtk-driver # and in WebKit, the engine of Safari, through its WebDriver
    python3-fonttools python3-brotli # the page's faces as WOFF2 subsets (scripts/build-web.py)
)
# The browser's Rechnolo: the module is built with clang for wasm32-wasi, and the page is served
# by python's own web server; the page carries the desktop's faces, subset from Debian's files.
web_packages=(
    cmake ninja-build python3
    clang-14 lld wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
    fonts-liberation2 fonts-dejavu-core python3-fonttools python3-brotli
    nodejs # runs the icon painter (web-symbol.wasm) at build time
)
# The Build-Depends of debian/control, the compilers every Debian build may assume, git and
# lintian.
deb_packages=(
    build-essential debhelper
    git # the package is built from git archive of the commit
    cmake qt6-base-dev libgl-dev
    lintian
)

case "${1:-}" in
    run) wanted=("${run_packages[@]}") ;;
    test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
    deb) wanted=("${deb_packages[@]}") ;;
    web) wanted=("${web_packages[@]}") ;;
    *)
        echo "usage: $0 run|test|deb|web" >&2
        exit 2
        ;;
esac

# One dpkg-query for all: one per package took most of a quick test run's first second. A
# package it does not know is left out of its output (and makes it exit 1).
declare -A installed=()
while read -r package status; do
    if [[ "$status" == "install ok installed" ]]; then installed[$package]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for package in "${wanted[@]}"; do
    if [[ -z "${installed[$package]:-}" ]]; then
        missing+=("$package")
    fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "error: need root or sudo to install: ${missing[*]}" >&2
    exit 1
fi

# Non-interactive so it works without a terminal (CI has no stdin); the lock timeout
# lets it wait for another apt run instead of failing at once.
apt_options=(-y -q -o DPkg::Lock::Timeout=600
    -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" \
    install --no-install-recommends "${missing[@]}"
