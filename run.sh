#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds Rechnolo into build-run/ and starts it.
# Arguments are passed on to the program.
# With --web instead: builds the browser's Rechnolo into build-web/ (the site in build-web/site/,
# all of it in one file in build-web/rechnolo.html, the teacher's page in one file in
# build-web/rechnolo-lehrkraft.html) and serves the site on this machine at
# http://127.0.0.1:8731/ (the teacher's page at .../lehrkraft.html) until Ctrl+C; #blatt=CODE,
# #gezielt and #loesungsweg after the address (joined by "&") are the program's options.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

if [[ "${1:-}" == "--web" ]]; then
    scripts/install-deps.sh web
    cmake -S wasm -B build-web/wasm -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/wasm32-wasi.cmake" \
        -DCMAKE_BUILD_TYPE=Release
    ninja -C build-web/wasm -j "$(nproc)" rechnolo-web web-symbol rechnolo-lehrkraft
    scripts/build-web.py build-web/wasm/rechnolo-web.wasm build-web --symbol build-web/wasm/web-symbol.wasm \
        --lehrkraft build-web/wasm/rechnolo-lehrkraft.wasm
    scripts/web-groesse.sh build-web
    echo "Rechnolo im Browser: http://127.0.0.1:8731/ (Ende mit Strg+C)"
    echo "Für Lehrkräfte:      http://127.0.0.1:8731/lehrkraft.html"
    exec python3 -m http.server --bind 127.0.0.1 8731 --directory build-web/site
fi

scripts/install-deps.sh run
# Tests are off here: they need GoogleTest, which only test.sh installs. The folder is not
# test.sh's build/, so that neither script rebuilds what the other built.
cmake -S . -B build-run -DBUILD_TESTING=OFF
cmake --build build-run -j "$(nproc)" --target rechnolo
exec build-run/rechnolo "$@"
