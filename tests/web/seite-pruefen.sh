#!/bin/sh

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The assembled page (scripts/build-web.py) in chromium through tests/web/blick.mjs: the site asks
# for nothing but its own files, writes no cookie and no storage, and opens again from its service
# worker once the server is gone; chromium would install it to the home screen, with its icons;
# the one file opens the board from file://.
#   seite-pruefen.sh NODE BLICK.mjs OUTDIR
set -eu
node=$1 blick=$2 aus=$3
# Throws, and so fails blick.mjs, where the page has kept anything.
speicher='(async () => {
    const datenbanken = (await indexedDB.databases()).length;
    if (document.cookie !== "" || localStorage.length || sessionStorage.length || datenbanken)
        throw new Error("die Seite hat etwas gespeichert");
    return "nichts gespeichert";
})()'
# Throws unless the board opened: the trace of its first window, with the sheet's code field.
brett='(() => {
    const spur = rechnolo.spur();
    if (!spur.startsWith("# offen\nForm1 sichtbar") || !spur.includes("name=\"Code des Rechenblatts\""))
        throw new Error("kein Brett: " + spur.slice(0, 200));
    return spur.split("\n")[1];
})()'
echo "Seite über http:"
"$node" "$blick" --nur-eigene --seite "$aus/site" "$aus/site/rechnolo-web.wasm" "" - \
    "$brett" "$speicher" --offline "$brett" "$speicher" --installierbar
echo "Eine Datei über file://:"
"$node" "$blick" --nur-eigene "file://$(realpath "$aus/rechnolo.html")" - "$brett" "$speicher"
