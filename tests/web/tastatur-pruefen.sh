#!/bin/sh

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The page with a hardware keyboard, its keys pressed as a keyboard does (tests/web/blick.mjs
# --taste): right after start the focus lies on "Ende"; Tab and Umschalt+Tab go the desktop's tab
# order, Space ticks a box, Enter presses the focused button; when the pressed "Start" hides, the
# window itself takes the focus, so the Enter and Space that follow press nothing; Tab reaches
# the row's field, the typed digits land in it and in the program, and "fertig" reached by Tab
# and pressed with Enter judges them.
#   tastatur-pruefen.sh NODE BLICK.mjs WEBDIR RECHNOLO-WEB.wasm
set -eu
node=$1 blick=$2 seite=$3 modul=$4

# Each check throws, and so fails blick.mjs, unless the focus lies where it should.
fokus() {
    printf '(() => {
    const a = document.activeElement;
    const was = a.classList.contains("form") ? "das Fenster"
        : (a.getAttribute("aria-label") || a.textContent) +
          (a.type === "checkbox" ? (a.checked ? " [x]" : " [ ]") : "");
    if (was !== "%s") throw new Error("Fokus auf " + was.slice(0, 60) + ", nicht auf %s");
    return "Fokus: " + was;
})()' "$1" "$1"
}
# A step of the trace lists what changed since the step before: the keys on the window must
# leave the next one empty.
merke='(() => {
    window.schritt = (name) => {
        rechnolo.schritt(name);
        const spur = rechnolo.spur();
        return spur.slice(spur.lastIndexOf("# " + name) + name.length + 3);
    };
    if (!window.schritt("gestartet").includes("Form1.eingabe[1] sichtbar")) throw new Error("keine offene Zeile");
    return "gestartet";
})()'
nichts='(() => {
    const geaendert = window.schritt("Enter und Leertaste");
    if (geaendert !== "") throw new Error("Enter und Leertaste auf dem Fenster haben etwas getan: " + geaendert);
    return "nichts geschehen";
})()'
# The answer of row 1, worked out from its task.
antwort='(() => {
    const aufgabe = document.querySelector("[aria-label^=\"Aufgabe 1: \"]").textContent;
    window.antwort = String(('"$(cat "$(dirname "$0")/rechne.js")"')(aufgabe));
    return aufgabe + " = " + window.antwort;
})()'
getippt='(() => {
    const feld = document.activeElement;
    if (feld.value !== window.antwort) throw new Error("im Feld steht " + feld.value);
    rechnolo.schritt("getippt");
    const zeile = rechnolo.spur().split("\n").filter((l) => l.startsWith("Form1.eingabe[1] ")).pop();
    if (!zeile.includes(`text="${window.antwort}"`)) throw new Error("das Programm hat " + zeile);
    return "getippt: " + feld.value;
})()'
richtig='(() => {
    rechnolo.schritt("beurteilt");
    const urteil = rechnolo.spur().split("\n").filter((l) => l.startsWith("Form1.bewertung[1] ")).pop();
    if (!urteil || !urteil.includes("text=\"richtig\"")) throw new Error("nicht richtig: " + urteil);
    return "Zeile 1 richtig";
})()'

"$node" "$blick" --seite "$seite" "$modul" "" - \
    "$(fokus Ende)" \
    --taste=Tab "$(fokus "leicht [ ]")" \
    --taste=Tab "$(fokus "schwerer [ ]")" \
    --taste=Leertaste "$(fokus "schwerer [x]")" \
    --taste="Umschalt+Tab Umschalt+Tab" "$(fokus Ende)" \
    --taste=Umschalt+Tab "$(fokus Start)" \
    --taste=Enter "$(fokus "das Fenster")" "$merke" \
    --taste="Enter Leertaste" "$(fokus "das Fenster")" "$nichts" \
    --taste="Tab Tab Tab" "$(fokus "Antwort zu Aufgabe 1")" "$antwort" \
    '--tasten-aus=window.antwort.split("").join(" ")' "$getippt" \
    --taste="Umschalt+Tab Umschalt+Tab Umschalt+Tab Umschalt+Tab Umschalt+Tab Umschalt+Tab Umschalt+Tab Umschalt+Tab Umschalt+Tab" \
    "$(fokus fertig)" --taste=Enter "$richtig"
