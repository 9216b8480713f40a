#!/bin/sh

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A class does a worksheet in the browser and the teacher reads its result codes: a class set of
# four variants from rechnolo-blatt, its codes read off the printed sheets; four pupils, one of
# them right throughout, the others each with a wrong rule of the diagnosis, type their answers
# on the page in chromium and copy their codes (tests/web/klasse.mjs); the same answers typed in
# the window without a screen (blatt-schueler) must give the very same codes, and rechnolo-klasse
# must read every one and name each pupil's rule for that pupil. The one file from file://
# copies too, with navigator.clipboard and without it.
#   klasse-pruefen.sh NODE KLASSE.mjs BLATT-SCHUELER RECHNOLO-BLATT RECHNOLO-KLASSE WEBDIR
#                     RECHNOLO-WEB.wasm RECHNOLO.html
set -eu
node=$1 klasse=$2 schueler=$3 blatt=$4 auswerten=$5 seite=$6 modul=$7 datei=$8
command -v pdftotext >/dev/null || { echo "klasse: pdftotext fehlt (poppler-utils)" >&2; exit 1; }
hier=$(mktemp -d)
trap 'rm -rf "$hier"' EXIT
status=0
tab=$(printf '\t')

# The class set, and each variant's code as its sheet shows it.
"$blatt" --box 2 --count 12 --seed 4711 --varianten 4 --out "$hier/satz.pdf"
pdftotext "$hier/satz.pdf" - | sed -n 's/^Variante \([A-Z]*\), Code \([0-9A-Z-]*\)$/\1 \2/p' \
    | sort -u >"$hier/codes"
[ "$(wc -l <"$hier/codes")" -eq 4 ] || { echo "klasse: keine vier Codes im Klassensatz" >&2; cat "$hier/codes" >&2; exit 1; }
satz=$(sed -n 's/^A //p' "$hier/codes")

# Who does which variant, and how: "richtig" or the rule the pupil holds.
"$schueler" --blatt "$satz" "Mia Schulz:A:richtig" "Ole Hansen:B:links-nach-rechts" \
    "Ida Yilmaz:C:minus-minus" "Tom Berger:D:klammern-uebersehen" >"$hier/plan"
# The desktop opened each pupil's own sheet.
cut -f2 "$hier/plan" | sort >"$hier/plancodes"
cut -d' ' -f2 "$hier/codes" | sort | cmp -s - "$hier/plancodes" ||
    { echo "klasse: die Blätter der Schüler sind nicht die des Klassensatzes" >&2; status=1; }

# Every code the browser copied is the desktop's for the same answers.
vergleiche() { # PLAN BROWSER WHERE
    if [ "$(wc -l <"$2")" -ne "$(wc -l <"$1")" ]; then
        echo "klasse ($3): $(wc -l <"$2") von $(wc -l <"$1") Schülern fertig" >&2
        status=1
    fi
    while IFS="$tab" read -r name code regel antworten desktop; do
        web=$(awk -F "$tab" -v n="$name" '$1 == n { print $2 }' "$2")
        if [ "$web" = "$desktop" ]; then
            echo "$name ($3, $code): $web, wie am Desktop"
        else
            echo "$name ($3, $code): im Browser »$web«, am Desktop »$desktop«" >&2
            echo "  Antworten: $antworten" >&2
            status=1
        fi
    done <"$1"
}

"$node" "$klasse" --seite "$seite" "$modul" "$hier/plan" >"$hier/browser" || status=1
vergleiche "$hier/plan" "$hier/browser" http

# The teacher pastes the names and codes as the learning platform lists them.
"$auswerten" --blatt "$satz" "$hier/browser" >"$hier/uebersicht" || status=1
grep -qx "4 von 4 Codes gelesen" "$hier/uebersicht" ||
    { echo "klasse: nicht jeder Code gelesen" >&2; status=1; }
# Each pupil's row of the grid holds only ✓ and the pupil's own rule, the rule at least once, and
# "Was als Nächstes" names the pupil for it.
while IFS="$tab" read -r name code regel antworten desktop; do
    zeile=$(grep "^$name: " "$hier/uebersicht" | head -n 1)
    fremd=$(printf '%s\n' "${zeile#"$name: "}" | tr '|' '\n' | sed 's/^ *//; s/ *$//' |
        grep -vx -e '✓' -e "$regel" || :)
    if [ -z "$zeile" ] || [ -n "$fremd" ]; then
        echo "klasse: $name ($regel): im Raster »${zeile#"$name: "}«" >&2
        status=1
    elif [ "$regel" = - ]; then
        if [ "$(printf '%s\n' "$zeile" | grep -o '✓' | wc -l)" -eq 12 ]; then
            echo "$name: alles richtig"
        else
            echo "klasse: $name hat nicht 12 richtige: $zeile" >&2
            status=1
        fi
    elif ! printf '%s\n' "$zeile" | grep -qF "$regel"; then
        echo "klasse: bei $name fehlt $regel im Raster" >&2
        status=1
    elif ! sed -n '/^Was als Nächstes$/,/^$/p' "$hier/uebersicht" | grep -F -- "- $regel:" |
        grep -qF "$name"; then
        echo "klasse: Was als Nächstes nennt $name nicht bei $regel" >&2
        status=1
    else
        echo "$name: $regel erkannt"
    fi
done <"$hier/plan"

# The one file from file://, as it copies, and in a browser without navigator.clipboard.
"$schueler" --blatt "$satz" "Lea Brandt:A:minus-mal-minus" >"$hier/plan-datei"
"$node" "$klasse" "file://$(realpath "$datei")" "$hier/plan-datei" >"$hier/browser-datei" || status=1
vergleiche "$hier/plan-datei" "$hier/browser-datei" file
"$schueler" --blatt "$satz" "Jan Petrov:C:richtig" >"$hier/plan-ohne"
"$node" "$klasse" --ohne-clipboard "file://$(realpath "$datei")" "$hier/plan-ohne" \
    >"$hier/browser-ohne" || status=1
vergleiche "$hier/plan-ohne" "$hier/browser-ohne" "file, ohne navigator.clipboard"

[ $status -eq 0 ] || { echo "Übersicht:" >&2; cat "$hier/uebersicht" >&2; }
exit $status
