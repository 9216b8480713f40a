#!/bin/sh

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The page's number pad on a tablet, across and upright (tests/web/blick.mjs with a touch screen):
# a finger types a negative answer with the pad's keys into the open row's field, which opens no
# system keyboard, and the pad's "fertig" has it judged; the pad lies beside or below the board,
# never over it. With a mouse and keyboard the pad stays away.
#   ziffern-pruefen.sh NODE BLICK.mjs WEBDIR RECHNOLO-WEB.wasm [PICTURE-DIR]
set -eu
node=$1 blick=$2 seite=$3 modul=$4 bilder=${5:-}
rechne=$(cat "$(dirname "$0")/rechne.js")

# Ticks the boxes with negative numbers, starts, and answers rows as the keyboard would until a
# row's result is negative; that row stays open for the finger. The result is worked out from
# the task's text, · and : before + and -.
anfang='(() => {
    const rechne = '"$rechne"';
    for (const name of ["leicht", "schwerer", "noch schwerer"])
        document.querySelector(`input[aria-label="${name}"]`).click();
    const knopf = (text) => [...document.querySelectorAll("#tafel button")]
        .find((b) => b.textContent === text && b.checkVisibility());
    knopf("Start").click();
    for (let zeile = 1; zeile <= 10; ++zeile) {
        const label = document.querySelector(`[aria-label^="Aufgabe ${zeile}: "]`);
        const feld = document.querySelector(`input[aria-label="Antwort zu Aufgabe ${zeile}"]`);
        if (!label || !label.checkVisibility() || !feld.checkVisibility())
            throw new Error(`Zeile ${zeile} ist nicht offen`);
        const antwort = String(rechne(label.textContent));
        if (antwort.startsWith("-")) {
            // Counts every time the field loses the focus once a finger has put it there.
            feld.addEventListener("focusout", () => { ++window.pruefung.verloren; });
            window.pruefung = { zeile, feld, antwort, verloren: 0, tasten: () =>
                [...antwort].map((z) => document.querySelector(`#ziffern [data-zeichen="${z}"]`))
                    .concat(document.querySelector("#ziffern [data-fertig]")) };
            return `Zeile ${zeile}: ${label.textContent} = ${antwort}`;
        }
        feld.value = antwort;
        feld.dispatchEvent(new Event("input", { bubbles: true }));
        knopf("fertig").click();
    }
    throw new Error("keine Aufgabe mit negativem Ergebnis");
})()'
# Throws unless the row was judged right, the field kept the focus and opened no keyboard, and
# the pad shows beside or below the board, not over it.
pruefe='(() => {
    const { zeile, feld, antwort } = window.pruefung;
    rechnolo.schritt("mit dem Ziffernblock");
    const urteil = rechnolo.spur().split("\n").filter((l) => l.startsWith(`Form1.bewertung[${zeile}] `)).pop();
    if (!urteil || !urteil.includes("text=\"richtig\""))
        throw new Error(`Zeile ${zeile} nicht richtig: ${urteil}`);
    if (feld.getAttribute("inputmode") !== "none") throw new Error("das Feld öffnet die Tastatur");
    if (feld.value !== antwort) throw new Error(`im Feld steht ${feld.value}, nicht ${antwort}`);
    const block = document.getElementById("ziffern");
    if (!block.checkVisibility()) throw new Error("kein Ziffernblock");
    const a = block.getBoundingClientRect();
    const b = document.querySelector("#tafel > .form").getBoundingClientRect();
    if (a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5)
        throw new Error(`der Ziffernblock liegt über dem Brett: ${JSON.stringify([a, b])}`);
    return `richtig, Ziffernblock ${block.className} ${Math.round(a.width)}x${Math.round(a.height)}`;
})()'
# The pad's keys typed into the field and never took its focus.
fokus='(() => {
    if (document.activeElement !== window.pruefung.feld) throw new Error("das Feld hat den Fokus nicht");
    if (window.pruefung.verloren) throw new Error("die Tasten nahmen dem Feld den Fokus");
    return "Fokus im Feld: " + window.pruefung.feld.value;
})()'

for groesse in 1024x768 768x1024; do
    echo "Tablett $groesse:"
    bild=-
    [ -z "$bilder" ] || bild="$bilder/ziffern-$groesse.png"
    "$node" "$blick" --beruehrung "$groesse" --seite "$seite" "$modul" "" "$bild" \
        "$anfang" "--tippe=window.pruefung.feld" "--tippe=window.pruefung.tasten().slice(0, -1)" \
        "$fokus" "--tippe=window.pruefung.tasten().slice(-1)" "$pruefe"
done

echo "Mit Maus und Tastatur:"
"$node" "$blick" --seite "$seite" "$modul" "" - '(() => {
    const feld = document.querySelector("#tafel input[type=text]");
    if (!document.getElementById("ziffern").hidden || !feld || feld.hasAttribute("inputmode"))
        throw new Error("der Ziffernblock zeigt sich ohne Touchscreen");
    return "kein Ziffernblock";
})()'
