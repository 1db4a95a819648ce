#!/usr/bin/env bash
# The Windows programs under Wine against the Linux ones, side by side on one virtual display with
# openbox (scripts/desktop-run), on the same machine in one run:
# - Tavrel opening the generated 1,000,000 x 20 table: from the program's start until its window
#   shows the table, seen from outside (the window with the table's title is on the screen), for
#   the Linux (Qt) Tavrel and Tavrel.exe under Wine, best of five each, taking turns; and
#   Tavrel.exe's own time to its first painted page (TAVREL_TIMINGS);
# - Tavrel.exe's answer to Page Down, End, Home, a click on a cell and typed keys, from the key
#   or click reaching the window until what it changed is painted (TAVREL_TIMINGS);
# - Brisko.exe opening on the demo tree of 52 scenario folders and their packs with its lists
#   filled, from outside and by its own count (BRISKO_TIMINGS), after Wine has started, against
#   the Linux Brisko.
# Needs both builds (scripts/build, scripts/build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [[ "${1:-}" != --inside ]]; then
    ./scripts/build --target gen-table gen-tree zpk Tavrel Brisko >/dev/null
    ./scripts/build-windows --target Tavrel Brisko >/dev/null
    mkdir -p bench/data
    [[ -f bench/data/t1m.csv ]] || build/bench/gen-table 1000000 20 bench/data/t1m.csv
    if [[ ! -f build/bench-demo/catalog.txt ]]; then
        ./bench/demo.sh build/bench-demo >/dev/null
        build/zpk/zpk build build/bench-demo >/dev/null
    fi
    exec ./scripts/desktop-run --size 1280x1024 "$0" --inside
fi

work=$(mktemp -d)
prefix=$root/build-windows/wine-desktop
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    "$server" -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Each program runs from a folder of its own, so that its settings file goes there.
cp build/editor/qt/Tavrel "$work/Tavrel"
cp build-windows/editor/win/Tavrel.exe build-windows/packer/win/Brisko.exe "$work/"
table=$root/bench/data/t1m.csv

# Wine started and warm: its server stays up, its libraries are read.
[[ -f "$prefix/system.reg" ]] || "$wine" wineboot --init >/dev/null 2>&1
"$server" -p
"$wine" cmd /c exit >/dev/null 2>&1 || true
winTable=$("$wine" winepath -w "$table" 2>/dev/null | tr -d '\r')
winDemo=$("$wine" winepath -w "$root/build/bench-demo" 2>/dev/null | tr -d '\r')

now() { echo "$EPOCHREALTIME"; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }

# Seconds from `start` until a window named $1 is on the screen (60 s at most).
wait_for_window() {
    local name=$1 deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
        window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
        [[ -n "$window" ]] && return 0
        sleep 0.01
    done
    echo "no window \"$name\" within 60 s" >&2
    return 1
}

# Starts a program in the background and notes its process, for the end.
launch() {
    "$@" &
    last=$!
    started+=("$last")
}

stop() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

time_to_window() {  # NAME COMMAND...: milliseconds from the start to the window named NAME
    local name=$1 start took
    shift
    start=$(now)
    launch "$@" >/dev/null
    wait_for_window "$name"
    took=$(ms "$start" "$(now)")
    stop "$last"
    sleep 0.5
    echo "$took"
}

# The best of five runs each, the Linux and the Windows program taking turns, so that both meet
# the same load of a shared machine. Sets `linux` and `windows`.
best_of_five() {  # NAME LINUX-COMMAND -- WINDOWS-COMMAND
    local name=$1 linuxCommand=() windowsCommand=() took
    shift
    while [[ "$1" != -- ]]; do linuxCommand+=("$1"); shift; done
    shift
    windowsCommand=("$@")
    linux= windows=
    for _ in 1 2 3 4 5; do
        took=$(time_to_window "$name" "${linuxCommand[@]}")
        if [[ -z "$linux" || "$took" -lt "$linux" ]]; then linux=$took; fi
        took=$(time_to_window "$name" "${windowsCommand[@]}")
        if [[ -z "$windows" || "$took" -lt "$windows" ]]; then windows=$took; fi
    done
}

echo "== Tavrel opening $(basename "$table") ($(stat -c %s "$table") bytes), to its window with the table"
best_of_five '^Tavrel - ' "$work/Tavrel" "$table" -- "$wine" "$work/Tavrel.exe" "$winTable"
echo "Linux (Qt) Tavrel:       $linux ms"
echo "Tavrel.exe under Wine:   $windows ms"
awk -v a="$windows" -v b="$linux" 'BEGIN { printf "ratio Windows / Linux:   %.2f\n", a / b }'

echo "== Tavrel.exe's own times (TAVREL_TIMINGS)"
log=$work/tavrel.log
TAVREL_TIMINGS=1 launch "$wine" "$work/Tavrel.exe" "$winTable" >"$log"
wait_for_window '^Tavrel - '
tavrel=$window
sleep 1
xdotool windowactivate "$tavrel" 2>/dev/null || true
sleep 0.5
read -r left top < <(xwininfo -id "$tavrel" |
    awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
mark() { wc -l <"$log"; }
report() {  # LABEL FROM-LINE PATTERN: the median and the worst of the times logged since
    tail -n +"$(($2 + 1))" "$log" | grep "$3" | sed 's/.*: \([0-9.]*\) ms/\1/' | sort -g |
        awk -v what="$1" '
            { t[NR] = $1 }
            END {
                if (NR == 0) { printf "%-22s no answer seen\n", what; exit }
                printf "%-22s median %6.2f ms   worst %6.2f ms   (%d times)\n", what,
                       t[int((NR + 1) / 2)], t[NR], NR
            }'
}
grep 'first page painted' "$log"
from=$(mark)
for _ in $(seq 20); do xdotool key Next; sleep 0.15; done
sleep 0.3; report "Page Down" "$from" 'grid key answered'
from=$(mark)
for _ in $(seq 5); do xdotool key End; sleep 0.3; xdotool key Home; sleep 0.3; done
sleep 0.3; report "End and Home" "$from" 'grid key answered'
from=$(mark)
for i in $(seq 0 9); do
    xdotool mousemove $((left + 150 + (i % 3) * 60)) $((top + 80 + i * 18)) click 1
    sleep 0.3
done
sleep 0.3; report "click on a cell" "$from" 'click answered'
# A key typed on the grid goes into the cell just opened (and the focus with it); the next keys
# are the cell box's.
from=$(mark)
for i in $(seq 0 4); do
    xdotool mousemove $((left + 150)) $((top + 80 + i * 18)) click 1
    sleep 0.3
    xdotool key 7
    sleep 0.3
    xdotool key Escape
    sleep 0.2
done
sleep 0.3; report "typed key (grid)" "$from" 'grid key answered'
xdotool mousemove $((left + 150)) $((top + 80)) click 1
sleep 0.3
xdotool key 7
from=$(mark)
for _ in $(seq 10); do xdotool key 8; sleep 0.2; done
sleep 0.3; report "typed key (cell box)" "$from" 'editor key answered'
xdotool key Escape
stop "$last"

echo "== Brisko on $(find build/bench-demo/Scenarios -mindepth 1 -maxdepth 1 -type d | wc -l)" \
     "scenario folders and $(find build/bench-demo/Scenarios -maxdepth 1 -name '*.zpk' | wc -l) packs"
best_of_five '^Palvane Games Pack File Creator$' \
    env BRISKO_ROOT="$root/build/bench-demo" build/packer/qt/Brisko -- \
    env BRISKO_ROOT="$winDemo" "$wine" "$work/Brisko.exe"
echo "Linux (Qt) Brisko:       $linux ms"
echo "Brisko.exe under Wine:   $windows ms (Wine started)"
BRISKO_ROOT=$winDemo BRISKO_TIMINGS=1 launch "$wine" "$work/Brisko.exe" >"$work/brisko.log"
wait_for_window '^Palvane Games Pack File Creator$'
sleep 0.5
stop "$last"
sed 's/^/Brisko.exe: /' "$work/brisko.log"
