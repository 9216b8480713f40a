#!/usr/bin/env bash
# Installs what is missing, builds Rechnolo into build/ and starts it.
# Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

scripts/install-deps.sh run
cmake -S . -B build
cmake --build build -j "$(nproc)"
exec build/rechnolo "$@"
