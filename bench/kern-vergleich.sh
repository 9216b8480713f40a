#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Der Kern nebeneinander: führt kern-vergleich nativ und als WebAssembly unter node aus (dieselbe
# Datei bench/kern-vergleich.cpp) und zeigt je Arbeit den Median beider in Mikrosekunden und das
# Verhältnis WebAssembly/nativ. Beide laufen abwechselnd DURCHGAENGE-mal (Vorgabe 5), und von
# ihren Medianen gilt wieder der Median: auf einer geteilten Maschine trifft eine Last so beide.
# Von Hand aufzurufen, nie von ctest: die Zahlen hängen von der Maschine ab.
#
# Aufruf: bench/kern-vergleich.sh [--runden N] [--durchgaenge N] [--build ORDNER]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runden=11
durchgaenge=5
build=build
while [[ $# -gt 0 ]]; do
    case $1 in
    --runden) runden=$2; shift 2 ;;
    --durchgaenge) durchgaenge=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "kern-vergleich: unbekannte Option »$1«" >&2; exit 2 ;;
    esac
done

cmake --build "$build" --target kern-vergleich kern-wasm >/dev/null
nativ=""
wasm=""
for ((i = 0; i < durchgaenge; ++i)); do
    nativ+=$("$build/kern-vergleich" "$runden")$'\n'
    # --no-liftoff: node übersetzt das Modul gleich ganz optimiert. Sonst läuft es erst im
    # schnellen Übersetzer und wechselt im Hintergrund; auf einer belasteten Maschine kommt der
    # Wechsel spät und die Zeiten messen den Übersetzer statt des Kerns.
    wasm+=$(node --no-liftoff tests/wasm/wasi-lauf.mjs "$build/wasm/kern-vergleich.wasm" \
        "$runden")$'\n'
done

# Der Median der Zeilen "Arbeit<TAB>Mikrosekunden" je Arbeit.
median() {
    sort -t $'\t' -k1,1 -k2,2g | awk -F '\t' '
        NF == 2 { werte[$1] = werte[$1] " " $2 }
        END {
            for (a in werte) {
                n = split(substr(werte[a], 2), w, " ")
                print a "\t" w[int((n + 1) / 2)]
            }
        }' |
        sort
}

printf '%-24s %12s %12s %10s\n' Arbeit "nativ µs" "wasm µs" wasm/nativ
join -t $'\t' <(median <<<"$nativ") <(median <<<"$wasm") |
    awk -F '\t' '{ printf "%-24s %12.1f %12.1f %10.2f\n", $1, $2, $3, $3 / $2 }'
for datei in kern-vektoren kern-vergleich; do
    modul=$build/wasm/$datei.wasm
    echo "$datei.wasm: $(stat -c %s "$modul") Bytes, mit gzip -9 $(gzip -9c "$modul" | wc -c) Bytes"
done
