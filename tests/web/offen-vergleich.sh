#!/bin/sh

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser's window as it opens gives the trace the headless backend gives: the page in
# chromium (tests/web/blick.mjs) against the first step of a scripted pupil on the headless
# backend as WebAssembly. "Ende" leaves a page that says so, and "Neu beginnen" there starts
# anew.
#   offen-vergleich.sh NODE BLICK.mjs WASI-LAUF.mjs SPUR-HEADLESS.wasm WEBDIR RECHNOLO-WEB.wasm
set -eu
node=$1 blick=$2 lauf=$3 headless=$4 seite=$5 modul=$6
hier=$(mktemp -d)
trap 'rm -rf "$hier"' EXIT
skript=$("$node" "$lauf" "$headless" --liste | head -n 1)
# The step "offen": from its heading to the next step's.
"$node" "$lauf" "$headless" "$skript" | awk 'NR > 1 && /^# / && n++ { exit } NR > 1' >"$hier/headless"
"$node" "$blick" --seite "$seite" "$modul" "" - 'rechnolo.spur()' >"$hier/json"
"$node" -e 'process.stdout.write(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")))' \
    "$hier/json" >"$hier/web"
# A trace of nothing would agree with anything.
[ "$(wc -l <"$hier/headless")" -gt 20 ] || { echo "offen-vergleich: zu kurze Spur" >&2; exit 1; }
if ! diff -u "$hier/headless" "$hier/web" | head -40; then :; fi
cmp -s "$hier/headless" "$hier/web" || { echo "offen-vergleich: die Spuren weichen ab" >&2; exit 1; }
echo "offen: gleich ($(wc -l <"$hier/web") Zeilen)"

# "Ende": the board goes, the page says the program has ended and offers a new start, which
# brings the board back with the same address.
"$node" "$blick" --seite "$seite" "$modul" "gezielt" - '(() => {
    [...document.querySelectorAll("#tafel button")].find((b) => b.textContent === "Ende").click();
    const ende = document.getElementById("ende");
    if (!ende.checkVisibility()) throw new Error("keine Seite nach Ende");
    if (document.getElementById("tafel").checkVisibility()) throw new Error("das Brett zeigt sich noch");
    if (document.getElementById("tasten").checkVisibility()) throw new Error("die Tastenleiste zeigt sich noch");
    if (document.activeElement.textContent !== "Neu beginnen") throw new Error("der Fokus liegt nicht auf Neu beginnen");
    return ende.innerText.replace(/\n+/g, " | ");
})()' 'document.activeElement.click(), "neu"' --neu '(() => {
    if (document.getElementById("ende").checkVisibility()) throw new Error("die Seite nach Ende bleibt");
    if (location.hash !== "#gezielt") throw new Error("die Adresse ist " + location.hash);
    // As at the first start: the focus on "Ende".
    if (document.activeElement.textContent !== "Ende" || !document.activeElement.checkVisibility())
        throw new Error("kein Brett wie beim ersten Start");
    return "wieder da: " + location.hash;
})()'
