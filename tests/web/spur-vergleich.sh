#!/bin/sh

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every scripted pupil gives the same trace on the page in chromium (tests/web/blick.mjs), or in
# WebKit when BLICK is tests/web/webkit.mjs, as on the headless backend: the page's hands are its
# elements' clicks, typing and keys, and what the trace reads of the controls comes from the
# elements.
#   spur-vergleich.sh NODE BLICK.mjs SPUR-HEADLESS WEBDIR RECHNOLO-WEB.wasm
set -eu
node=$1 blick=$2 headless=$3 seite=$4 modul=$5
skripte=$("$headless" --liste)
[ -n "$skripte" ] || { echo "web-spur: keine Skripte" >&2; exit 1; }
hier=$(mktemp -d)
trap 'rm -rf "$hier"' EXIT
status=0
for skript in $skripte; do
    # Without its heading, as the page gives it.
    VCL_RANDSEED=1 "$headless" "$skript" | tail -n +2 >"$hier/headless"
    if ! "$node" "$blick" --seite "$seite" "$modul" "" - "rechnolo.skript('$skript')" >"$hier/json" ||
        ! "$node" -e 'process.stdout.write(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")))' \
            "$hier/json" >"$hier/web"; then
        echo "$skript: im Browser ohne Spur abgebrochen" >&2
        status=1
        continue
    fi
    # A trace of nothing would agree with anything.
    [ "$(wc -l <"$hier/headless")" -gt 50 ] || { echo "$skript: zu kurze Spur" >&2; exit 1; }
    if cmp -s "$hier/headless" "$hier/web"; then
        echo "$skript: gleich ($(wc -l <"$hier/web") Zeilen)"
        continue
    fi
    zeile=$(diff "$hier/headless" "$hier/web" | sed -n '1s/^\([0-9]*\).*/\1/p')
    echo "$skript: die Spuren weichen ab, zuerst in Zeile $zeile" >&2
    echo "  Schritt: $(head -n "$zeile" "$hier/headless" | grep '^# ' | tail -n 1)" >&2
    diff -u "$hier/headless" "$hier/web" | sed -n '3,30p' >&2 || :
    status=1
done
exit $status
