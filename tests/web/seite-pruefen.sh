#!/bin/sh

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The assembled page (scripts/build-web.py) in chromium through tests/web/blick.mjs: the site asks
# for nothing but its own files, writes no cookie and no storage, and opens again from its service
# worker once the server is gone; chromium would install it to the home screen, with its icons;
# the one file opens the board from file://. The same for the teacher's page (lehrkraft.html, and
# rechnolo-lehrkraft.html from file://), and each page links the other, in the site and between
# the one files.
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
# Throws unless the pupil's page links the teacher's page named $1.
zur_lehrkraft='(() => {
    const ziel = document.getElementById("fuer-lehrkraefte").getAttribute("href");
    if (ziel !== ZIEL) throw new Error("Link zur Lehrkraft-Seite: " + ziel);
    return ziel;
})()'
# Throws unless the teacher's page reads a sheet code with its module and links the pupil's page.
lehrkraft='(async () => {
    const feld = document.getElementById("blatt-code");
    feld.value = "2222-8M3E-G8V";
    feld.dispatchEvent(new Event("input"));
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const satz = document.getElementById("blatt-satz").textContent;
    if (!satz.startsWith("Rechenblatt 2222-8M3E-G8V: 10 Aufgaben"))
        throw new Error("das Modul liest den Code nicht: " + satz);
    const ziel = document.getElementById("zum-rechnen").getAttribute("href");
    if (ziel !== ZIEL) throw new Error("Link zur Schülerseite: " + ziel);
    return satz;
})()'
mit_ziel() { printf '%s' "$1" | sed "s/ZIEL/\"$2\"/"; }
echo "Seite über http:"
"$node" "$blick" --nur-eigene --seite "$aus/site" "$aus/site/rechnolo-web.wasm" "" - \
    "$brett" "$(mit_ziel "$zur_lehrkraft" lehrkraft.html)" "$speicher" --offline "$brett" "$speicher" \
    --installierbar
echo "Eine Datei über file://:"
"$node" "$blick" --nur-eigene "file://$(realpath "$aus/rechnolo.html")" - "$brett" \
    "$(mit_ziel "$zur_lehrkraft" rechnolo-lehrkraft.html)" "$speicher"
echo "Lehrkraft-Seite über http:"
"$node" "$blick" --nur-eigene --seite "$aus/site" "$aus/site/rechnolo-lehrkraft.wasm" lehrkraft.html - \
    "$(mit_ziel "$lehrkraft" index.html)" "$speicher" --offline "$(mit_ziel "$lehrkraft" index.html)" \
    "$speicher"
echo "Lehrkraft-Seite als eine Datei über file://:"
"$node" "$blick" --nur-eigene "file://$(realpath "$aus/rechnolo-lehrkraft.html")" - \
    "$(mit_ziel "$lehrkraft" rechnolo.html)" "$speicher"
