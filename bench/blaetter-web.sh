#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# "Neu ziehen" auf der Seite für Lehrkräfte: ein Klassensatz von VARIANTEN Blättern (Vorgabe 30)
# mit je 20 Aufgaben in chromium ohne Bildschirm (tests/web/blick.mjs); gemessen wird RUNDEN-mal
# (Vorgabe 21) die Zeit vom Druck auf »Neu ziehen« bis nach dem Bild, in dem die neuen Seiten im
# Blick stehen (requestAnimationFrame, dann eine Nachricht: sie kommt, wenn das Bild gemalt ist),
# und bis alle Seiten gezeichnet sind (die übrigen zeichnet die Seite danach in Stücken).
# Ausgegeben werden je Median, kleinste und größte Zeit, ohne und mit Lösungsweg. Von Hand aufzurufen, nie von ctest: die Zahlen hängen von der Maschine ab.
#
# Aufruf: bench/blaetter-web.sh [--runden N] [--varianten N] [--modul RECHNOLO-LEHRKRAFT.wasm]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runden=21
varianten=30
modul=build-web/wasm/rechnolo-lehrkraft.wasm
while [[ $# -gt 0 ]]; do
    case $1 in
    --runden) runden=$2; shift 2 ;;
    --varianten) varianten=$2; shift 2 ;;
    --modul) modul=$2; shift 2 ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "blaetter-web: unbekannte Option »$1«" >&2; exit 2 ;;
    esac
done
if [[ ! -f "$modul" ]]; then
    echo "blaetter-web: kein Modul $modul (./run.sh --web baut es)" >&2
    exit 2
fi

messen='(async () => {
    const knopf = [...document.querySelectorAll("button")].find((b) => b.textContent === "Neu ziehen");
    const nachDemBild = () => new Promise((fertig) => requestAnimationFrame(() => {
        const kanal = new MessageChannel();
        kanal.port1.onmessage = fertig;
        kanal.port2.postMessage(0);
    }));
    await nachDemBild();
    const seiten = document.getElementById("blaetter-seiten");
    const sicht = [];
    const alle = [];
    for (let i = 0; i < RUNDEN; ++i) {
        const anfang = performance.now();
        knopf.click();
        await nachDemBild();
        sicht.push(performance.now() - anfang);
        while (seiten.hasAttribute("aria-busy")) await nachDemBild();
        alle.push(performance.now() - anfang);
        await new Promise((weiter) => setTimeout(weiter, 30));
    }
    const ms = (t) => t.toFixed(1).replace(".", ",");
    const zeile = (zeiten) => {
        zeiten.sort((a, b) => a - b);
        return `Median ${ms(zeiten[zeiten.length >> 1])} ms (kleinste ${ms(zeiten[0])}, ` +
            `größte ${ms(zeiten[zeiten.length - 1])})`;
    };
    const weg = document.getElementById("loesungsweg").checked ? "mit Lösungsweg" : "ohne Lösungsweg";
    return `${weg}, ${seiten.querySelectorAll(".seite").length} Seiten: die Seiten im Blick ` +
        `${zeile(sicht)}, alle Seiten ${zeile(alle)}`;
})()'
messen=${messen//RUNDEN/$runden}

echo "Neu ziehen, $varianten Varianten zu je 20 Aufgaben, $runden Runden, chromium ohne Bildschirm:"
node tests/web/blick.mjs --fenster 1024x768 --seite web "$modul" lehrkraft.html - \
    "--bediene=[{\"name\": \"Varianten\", \"tippe\": $varianten}, {\"name\": \"Aufgaben je Blatt\", \"tippe\": 20}]" \
    "$messen" '--bediene=[{"name": "Lösungsweg in den Lösungen", "haken": true}]' "$messen" |
    sed 's/^"\(.*\)"$/  \1/'
