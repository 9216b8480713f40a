#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds Rechnolo into build-run/ and starts it.
# Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

scripts/install-deps.sh run
# Tests are off here: they need GoogleTest, which only test.sh installs. The folder is not
# test.sh's build/, so that neither script rebuilds what the other built.
cmake -S . -B build-run -DBUILD_TESTING=OFF
cmake --build build-run -j "$(nproc)" --target rechnolo
exec build-run/rechnolo "$@"
