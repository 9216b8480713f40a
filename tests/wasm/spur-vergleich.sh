#!/bin/sh

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every scripted pupil gives the same trace as WebAssembly under node as natively, both on the
# form library's headless backend: the handlers, the helpers and the backend are the same files.
#   spur-vergleich.sh NODE WASI-LAUF.MJS NATIVE-SPUR-HEADLESS SPUR-HEADLESS.WASM
set -eu
node=$1 lauf=$2 nativ=$3 modul=$4
skripte=$("$nativ" --liste)
[ -n "$skripte" ] || { echo "spur-vergleich: keine Skripte" >&2; exit 1; }
hier=$(mktemp -d)
trap 'rm -rf "$hier"' EXIT
for skript in $skripte; do
    "$nativ" "$skript" >"$hier/nativ"
    "$node" "$lauf" "$modul" "$skript" >"$hier/wasm"
    # A trace of nothing would agree with anything.
    [ "$(wc -l <"$hier/nativ")" -gt 50 ] || { echo "$skript: zu kurze Spur" >&2; exit 1; }
    if ! diff -u "$hier/nativ" "$hier/wasm" | head -40; then :; fi
    cmp -s "$hier/nativ" "$hier/wasm" || { echo "$skript: die Spuren weichen ab" >&2; exit 1; }
    echo "$skript: gleich ($(wc -l <"$hier/nativ") Zeilen)"
done
