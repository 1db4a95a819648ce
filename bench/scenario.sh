#!/usr/bin/env bash
# Writes the benchmark scenario folder once: bench/data/pack/scen, 66 game-like tables of 15 MB
# down to 16 KB, about 153 MB (deterministic; nothing is committed). bench/pack.sh and
# bench/diff.sh pack it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build --target gen-table >/dev/null
gen=build/bench/gen-table
data=bench/data/pack
scen=$data/scen
if [[ ! -f $data/complete-2 ]]; then
    rm -rf "$data"
    mkdir -p "$scen/Data Files" "$scen/maps"
    size=15000000
    for i in $(seq 0 65); do
        fields=$((8 + (i * 7) % 23))
        rows=$((size / (fields * 5)))
        case $((i % 3)) in
            0) name="$scen/Data Files/table$i.csv" ;;
            1) name="$scen/units$i.csv" ;;
            *) name="$scen/maps/locs$i.csv" ;;
        esac
        "$gen" "$rows" "$fields" "$name" "$((i + 1))"
        size=$((size * 9 / 10))
    done
    touch "$data/complete-2"
fi
