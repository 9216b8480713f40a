#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Dreißig Schüler auf einem Server: startet ein eigenes Xvfb und darauf nacheinander N Kopien von
# rechnolo (Vorgabe 30). Jede Kopie bekommt eine Runde wie von einem Schüler: "leicht" ankreuzen,
# "Start", drei Aufgaben richtig lösen, so dass ein Smiley im Ring steht. Dann misst das Skript
#   - den proportionalen Speicher (PSS aus /proc/PID/smaps_rollup) der ersten Kopie allein und
#     aller Kopien zusammen, und daraus, was jede weitere Kopie hinzufügt;
#   - was das Xvfb für die Fenster zusätzlich braucht (auf einem Thin-Client-Server wie X2Go läuft
#     auch der X-Server dort);
#   - die Rechenzeit (utime + stime aus /proc/PID/stat), die die ruhenden Kopien in einer
#     Wartezeit (Vorgabe 60 s) zusammen verbrauchen, in Prozent eines Kerns.
# Von Hand aufzurufen, nie von ctest: die Zahlen hängen von der Maschine ab.
#
# Aufruf: bench/thirty-pupils.sh [--copies N] [--idle SEKUNDEN] [--screen BxH] [--build ORDNER]
#                                [--details]
#   --screen   die Größe des Bildschirms (Vorgabe 1280x1024, auf dem das Fenster wie entworfen
#              steht); auf einem kleineren wie 1366x768 oder 1024x768 zeigt jede Kopie das Brett
#              verkleinert, und das Skript klickt und prüft an den verkleinerten Stellen
#   --build    der Build-Ordner mit rechnolo und rechnolo-terms (Vorgabe build)
#   --details  listet zusätzlich, worauf sich der eigene Speicher der letzten Kopie verteilt
#              (Summen aus /proc/PID/smaps je Abbildung).
set -euo pipefail

copies=30
idle=60
screen=1280x1024
build=build
details=0
while [[ $# -gt 0 ]]; do
    case $1 in
    --copies) copies=$2; shift 2 ;;
    --idle) idle=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --details) details=1; shift ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "thirty-pupils: unbekannte Option »$1«" >&2; exit 2 ;;
    esac
done
[[ $copies =~ ^[1-9][0-9]*$ ]] || { echo "thirty-pupils: --copies braucht eine Zahl ab 1" >&2; exit 2; }
[[ $idle =~ ^[1-9][0-9]*$ ]] || { echo "thirty-pupils: --idle braucht eine Zahl ab 1" >&2; exit 2; }
[[ $screen =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "thirty-pupils: --screen braucht BxH, etwa 1366x768" >&2; exit 2; }

cd "$(dirname "${BASH_SOURCE[0]}")/.."
[[ $build == /* ]] || build=$PWD/$build
program=$build/rechnolo
terms=$build/rechnolo-terms
for tool in "$program" "$terms"; do
    [[ -x $tool ]] || { echo "thirty-pupils: $tool fehlt (cmake --build $build --target rechnolo rechnolo-terms)" >&2; exit 2; }
done
for tool in Xvfb xdotool xwd xwdtopnm pamcut pnmtoplainpnm; do
    command -v "$tool" >/dev/null || { echo "thirty-pupils: $tool fehlt (scripts/install-deps.sh test)" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
windows=()
xvfb=
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

# Xvfb sucht sich eine freie Displaynummer und schreibt sie in die Datei. Mit -noreset setzt es
# sich nicht zurück, wenn sein letzter Client geht; wer sich gerade dann verbindet, würde abgewiesen.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || { echo "thirty-pupils: Xvfb meldet kein Display" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

# Wo das Brett der aktuellen Kopie auf dem Bildschirm liegt und um welchen Faktor verkleinert
# (in Tausendsteln; 1000, wo es wie entworfen steht): ein Punkt x des Bretts liegt bei
# origin_x + x * scale / 1000, abgerundet, wie das Programm die Pixel zuordnet.
origin_x=0
origin_y=0
scale=1000
at_x() { echo $((origin_x + $1 * scale / 1000)); }
at_y() { echo $((origin_y + $1 * scale / 1000)); }
# Die Bildschirmpunkte der Fläche (Client-Koordinaten der aktuellen Kopie), je einer eine Zeile
# "R G B" (0..65535). Verkleinert steht ein Punkt des Bretts mit seinen Nachbarn in einem
# Bildschirmpunkt, der dunkelste gewinnt: dann wird die Fläche um einen Punkt je Seite größer.
pixels() {
    local left top right bottom
    left=$(at_x "$1")
    top=$(at_y "$2")
    right=$(at_x $(($1 + $3 - 1)))
    bottom=$(at_y $(($2 + $4 - 1)))
    if [[ $scale -ne 1000 ]]; then
        left=$((left - 1)) top=$((top - 1)) right=$((right + 1)) bottom=$((bottom + 1))
    fi
    xwd -root -silent | xwdtopnm 2>/dev/null |
        pamcut -left "$left" -top "$top" -width $((right - left + 1)) -height $((bottom - top + 1)) |
        pnmtoplainpnm | tail -n +4 | xargs -n 3
}
pixel() { pixels "$1" "$2" 1 1 | awk 'NR == 1'; }
# Hat die Fläche um den Punkt (wie entworfen nur der Punkt) die Farbe?
shows() {
    local seen
    seen=$(pixels "$1" "$2" "${4:-1}" "${5:-1}")
    grep -qx "$3" <<<"$seen"
}
# Wartet bis zu 5 s, bis der Punkt (oder die Fläche x y breite höhe) die Farbe hat.
wait_pixel() {
    local x=$1 y=$2 want=$3 what=$4
    for _ in $(seq 50); do
        shows "$x" "$y" "$want" "${5:-1}" "${6:-1}" && return 0
        sleep 0.1
    done
    local shot=${TMPDIR:-/tmp}/thirty-pupils-fehler.png
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$shot" 2>/dev/null || true
    echo "thirty-pupils: $what nicht zu sehen (Punkt $x,$y ist $(pixel "$x" "$y"), Fenster bei" \
        "$origin_x,$origin_y; Bildschirm in $shot)" >&2
    return 1
}
click() {
    xdotool mousemove --sync "$(at_x "$1")" "$(at_y "$2")" click 1
}

# Die Orte im Fenster stehen in tests/support/window-layout.txt, wie die Tests sie lesen:
# "name x y breite höhe" in Client-Koordinaten, Orte mit -1 in Zeile 1.
layout=tests/support/window-layout.txt
place() {
    awk -v n="$1" '$1 == n { print $2, $3, $4, $5; found = 1 } END { exit !found }' "$layout" ||
        { echo "thirty-pupils: $layout nennt keinen Ort $1" >&2; exit 2; }
}
row_step=$(place row-step | cut -d ' ' -f 2)
# Mitte eines Ortes (wie QRect::center()) bzw. sein Punkt links oben, in Zeile ${2:-1}.
centre() {
    local x y w h
    read -r x y w h < <(place "$1")
    echo $((x + (w - 1) / 2)) $((y + (h - 1) / 2 + (${2:-1} - 1) * row_step))
}
corner() {
    local x y w h
    read -r x y w h < <(place "$1")
    echo "$x" $((y + (${2:-1} - 1) * row_step))
}

white="65535 65535 65535"
red="65535 0 0"
yellow="65535 65535 0"

# Startet Kopie i und spielt ihre Runde bis zum ersten Smiley. Neue Fenster liegen oben, so
# dass die Klicks die neue Kopie treffen.
start_pupil() {
    local i=$1 seed=$((20240611 + $1))
    # Die Werte zum Eintippen: die zweite Spalte von rechnolo-terms.
    mapfile -t values < <("$terms" --box 1 --count 10 --seed "$seed" | cut -f 2)
    VCL_RANDSEED=$seed "$program" >"$work/pupil$i.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    # Das neue Fenster ist das eine, das noch keiner Kopie gehört (die Suche nach der
    # Prozessnummer fand auf Xvfb bisweilen das Fenster einer älteren Kopie).
    local window= candidate
    for _ in $(seq 200); do
        for candidate in $(xdotool search --onlyvisible --name '^Rechnolo$' 2>/dev/null); do
            [[ " ${windows[*]} " == *" $candidate "* ]] || window=$candidate
        done
        [[ -n $window ]] && break
        sleep 0.1
    done
    [[ -n $window ]] || { echo "thirty-pupils: Kopie $i zeigt kein Fenster" >&2; return 1; }
    windows+=("$window")
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # Das Brett steht verkleinert in der Mitte des Fensters, wo dieses kleiner ist als das Brett
    # (der Faktor wie im Programm: der größte, bei dem es passt, in ganzen Tausendsteln).
    scale=1000
    if ((WIDTH != 1149 || HEIGHT != 811)); then
        scale=$(((WIDTH * 1000 / 1149) < (HEIGHT * 1000 / 811) ? WIDTH * 1000 / 1149 : HEIGHT * 1000 / 811))
        ((scale > 1000)) && scale=1000
    fi
    origin_x=$((X + (WIDTH - (1149 * scale + 500) / 1000) / 2))
    origin_y=$((Y + (HEIGHT - (811 * scale + 500) / 1000) / 2))
    xdotool windowraise "$window" windowfocus --sync "$window"
    [[ $i -eq 1 && $scale -ne 1000 ]] &&
        echo "Fenster ${WIDTH}x$HEIGHT, das Brett verkleinert auf $scale/1000" >&2
    wait_pixel $(corner window-face) "61680 61680 61680" "das leere Fenster"
    # Ein Klick gleich nach dem Erscheinen des Fensters geht manchmal verloren: so lange klicken,
    # bis das Häkchen bei "leicht" zu sehen ist.
    # Verkleinert zeichnet der Stil das Häkchen neu, nicht am verkleinerten Punkt: dann zählt
    # ein schwarzer Punkt irgendwo im Inneren des Kästchens.
    local tx ty tw=1 th=1
    read -r tx ty < <(corner tick-leicht)
    if [[ $scale -ne 1000 ]]; then
        read -r tx ty tw th < <(place check-leicht)
        tx=$((tx + 3)) ty=$((ty + 3)) tw=$((tw - 6)) th=$((th - 6))
    fi
    local tries
    for tries in 1 2 3 4 5; do
        xdotool mousemove --sync $((400 + origin_x)) $((400 + origin_y))
        click $(centre check-leicht)
        wait_pixel "$tx" "$ty" "0 0 0" "das Häkchen bei leicht" "$tw" "$th" 2>/dev/null && break
    done
    wait_pixel "$tx" "$ty" "0 0 0" "das Häkchen bei leicht" "$tw" "$th"
    # "Start" erscheint erst nach dem Häkchen; ein zu früher Klick ginge ins Leere.
    for tries in 1 2 3; do
        sleep 0.3
        click $(centre start)
        wait_pixel $(centre answer-1) "$white" "das Eingabefeld der ersten Zeile" 2>/dev/null && break
    done
    wait_pixel $(centre answer-1) "$white" "das Eingabefeld der ersten Zeile"
    # Drei richtige Antworten nacheinander bringen den Smiley. Geht auf einer voll belasteten
    # Maschine ein Tastendruck verloren, ist die Antwort falsch; dann geht es mit den nächsten
    # Zeilen weiter, bis die Serie steht.
    local row verdict
    for row in $(seq 10); do
        click $(centre answer-1 "$row")
        sleep 0.1
        xdotool type --delay 30 -- "${values[row - 1]}"
        click $(centre fertig)
        for _ in $(seq 50); do
            verdict=
            shows $(corner verdict-mark-1 "$row") "$red" && verdict=$red
            [[ -z $verdict ]] && shows $(corner verdict-mark-1 "$row") "$white" && verdict=$white
            [[ -n $verdict ]] && break
            sleep 0.1
        done
        case $verdict in
        "$red") ;;
        "$white") echo "thirty-pupils: Kopie $i, Zeile $row falsch beantwortet, weiter" >&2 ;;
        *) echo "thirty-pupils: Kopie $i, kein Urteil in Zeile $row" >&2; return 1 ;;
        esac
        shows $(corner smiley-face-1) "$yellow" && break
    done
    wait_pixel $(corner smiley-face-1) "$yellow" "der Smiley im ersten Feld"
    # Ohne Fenstermanager legt sich ein neues Fenster nicht immer über die alten: das fertige
    # Fenster rückt aus dem Bild und bleibt dabei offen und sichtbar für das Programm.
    xdotool windowmove "$window" 2000 0
}

pss_of() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup"; }
# Was nur diese Kopie hält (privat, mit keinem anderen Prozess geteilt); anders als PSS hängt es
# nicht davon ab, wie viele andere Qt-Programme gerade die Bibliotheken teilen.
private_of() { awk '/^Private_(Clean|Dirty):/ { n += $2 } END { print n }' "/proc/$1/smaps_rollup"; }
private_mean() {
    local total=0 pid
    for pid in "$@"; do total=$((total + $(private_of "$pid"))); done
    echo $((total / $#))
}
pss_sum() {
    local total=0 pid
    for pid in "$@"; do total=$((total + $(pss_of "$pid"))); done
    echo "$total"
}
ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
ticks_sum() {
    local total=0 pid
    for pid in "$@"; do total=$((total + $(ticks_of "$pid"))); done
    echo "$total"
}
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
# Misst die Rechenzeit der laufenden Kopien über die Wartezeit, in Prozent eines Kerns.
cpu_percent() {
    local hz before after
    hz=$(getconf CLK_TCK)
    before=$(ticks_sum "${pids[@]}")
    sleep "$idle"
    after=$(ticks_sum "${pids[@]}")
    awk -v t=$((after - before)) -v hz="$hz" -v s="$idle" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

# Das ruhende Xvfb vor der ersten Kopie.
sleep 0.5
xvfb_empty=$(pss_of "$xvfb")

start_pupil 1
sleep 2
first=$(pss_of "${pids[0]}")
own_one=$(private_of "${pids[0]}")
xvfb_one=$(pss_of "$xvfb")
echo "1 Kopie: PSS $(mib "$first") MiB; Rechenzeit in $idle s wird gemessen ..." >&2
cpu_one=$(cpu_percent)

for i in $(seq 2 "$copies"); do
    start_pupil "$i"
    echo "Kopie $i von $copies mit Smiley" >&2
done
sleep 2
all=$(pss_sum "${pids[@]}")
first_now=$(pss_of "${pids[0]}")
own_all=$(private_mean "${pids[@]}")
xvfb_all=$(pss_of "$xvfb")
echo "$copies Kopien: Rechenzeit in $idle s wird gemessen ..." >&2
cpu_all=$(cpu_percent)

further=0
xvfb_further=0
if [[ $copies -gt 1 ]]; then
    further=$(((all - first) / (copies - 1)))
    xvfb_further=$(((xvfb_all - xvfb_one) / (copies - 1)))
fi
format='%-8s %14s %16s %18s %16s %14s %18s %14s\n'
printf "$format" Kopien "PSS 1. (MiB)" "PSS alle (MiB)" "je weitere (MiB)" "privat je Kopie" \
    "Xvfb (MiB)" "Xvfb je Fenster" "CPU (% Kern)"
printf "$format" 1 "$(mib "$first")" "$(mib "$first")" - "$(mib "$own_one")" \
    "$(mib "$xvfb_one")" "$(mib $((xvfb_one - xvfb_empty)))" "$cpu_one"
printf "$format" "$copies" "$(mib "$first_now")" "$(mib "$all")" "$(mib "$further")" \
    "$(mib "$own_all")" "$(mib "$xvfb_all")" "$(mib "$xvfb_further")" "$cpu_all"

if [[ $details -eq 1 ]]; then
    last=${pids[-1]}
    echo
    echo "Eigener Speicher der letzten Kopie (PSS und privat je Abbildung, KiB):"
    awk '
        /^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anonym]"; next }
        /^Pss:/ { pss[name] += $2 }
        /^Private_(Clean|Dirty):/ { own[name] += $2 }
        END { for (n in pss) if (pss[n] >= 64) printf "%8d %8d  %s\n", pss[n], own[n], n }
    ' "/proc/$last/smaps" | sort -rn | head -n 25
fi
