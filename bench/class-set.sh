#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Ein Klassensatz: schreibt mit rechnolo-blatt RUNS-mal (Vorgabe 7) denselben Satz von VARIANTEN
# Blättern (Vorgabe 30, je 20 Aufgaben, Kästchen 2) mit ihren Lösungen und misst die Zeit vom
# Start bis zum Ende des Programms (Wanduhr). Ausgegeben werden Median, kleinste und größte
# Zeit, die Seitenzahl (pdfinfo) und die Größe der Datei; mit --loesungsweg dasselbe mit den
# Lösungswegen. Von Hand aufzurufen, nie von ctest: die Zahlen hängen von der Maschine ab.
#
# Aufruf: bench/class-set.sh [--runs N] [--varianten N] [--count N] [--loesungsweg]
#                            [--doppelseitig] [--build ORDNER]
set -euo pipefail

runs=7
variants=30
count=20
build=build
extra=()
while [[ $# -gt 0 ]]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --varianten) variants=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --loesungsweg | --doppelseitig) extra+=("$1"); shift ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "class-set: unbekannte Option »$1«" >&2; exit 2 ;;
    esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "class-set: --runs braucht eine Zahl ab 1" >&2; exit 2; }
tool=$build/rechnolo-blatt
[[ -x $tool ]] || { echo "class-set: $tool fehlt (cmake --build $build --target rechnolo-blatt)" >&2; exit 2; }
command -v pdfinfo >/dev/null || { echo "class-set: pdfinfo fehlt (poppler-utils)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/klasse.pdf
times=()
for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$tool" --box 2 --count "$count" --seed 4711 --varianten "$variants" "${extra[@]}" \
        --out "$out" 2>/dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
pages=$(pdfinfo "$out" | sed -n 's/^Pages: *//p')
bytes=$(stat -c %s "$out")
echo "Klassensatz: $variants Varianten zu $count Aufgaben ${extra[*]}"
echo "  Seiten: $pages, Datei: $bytes Bytes ($((bytes / 1024)) KiB)"
echo "  Zeit über $runs Läufe: Median ${sorted[$((runs / 2))]} ms," \
    "kleinste ${sorted[0]} ms, größte ${sorted[$((runs - 1))]} ms"
