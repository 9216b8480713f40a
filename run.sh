#!/usr/bin/env bash
# Installs what is missing, builds Rechnolo into build/ and starts it.
# Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

scripts/install-deps.sh run
# Tests are off here: they need GoogleTest, which only test.sh installs, and only the
# program itself is built, so starting it stays quick. test.sh turns tests back on.
cmake -S . -B build -DBUILD_TESTING=OFF
cmake --build build -j "$(nproc)" --target rechnolo
exec build/rechnolo "$@"
