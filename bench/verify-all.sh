#!/usr/bin/env bash
# Tree verification benchmark: `zpk verify --all` of a built data tree against the sum of
# `zpk verify PACK --catalog catalog.txt` of each of its 52 packs alone, one after the other.
# On the demo tree (bench/demo.sh, small tables) and on the batch benchmark's tree (0.2 to
# 1.5 MB of tables a scenario; bench/batch.sh's generator). Best of three each, taken in turns;
# prints the times and the ratio (target <= 1.2 on the demo tree).
#   bench/verify-all.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build --target gen-tree zpk >/dev/null
zpk=$PWD/build/zpk/zpk
data=bench/data/verify-all
mkdir -p "$data"
for tree in demo bench; do
    root=$data/$tree
    if [[ ! -f $root/catalog.txt ]]; then
        rm -rf "$root"
        build/bench/gen-tree "$root" $([[ $tree == bench ]] && echo --bench)
        "$zpk" build "$root" --time 2024-05-01T12:00:00Z >/dev/null
    fi
done

run() { local start=$EPOCHREALTIME; "$@" >/dev/null || true; awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }'; }
best() { printf '%s\n' "$@" | sort -g | head -1; }
alone() {
    local root=$1
    for pack in "$root"/Scenarios/*.zpk; do
        "$zpk" verify "$pack" --catalog "$root/catalog.txt" >/dev/null
    done
}
for tree in demo bench; do
    root=$data/$tree
    alls=() singles=()
    for _ in 1 2 3; do
        alls+=("$(run "$zpk" verify --all "$root")")
        singles+=("$(run alone "$root")")
    done
    all=$(best "${alls[@]}")
    single=$(best "${singles[@]}")
    echo "== $tree tree: $(ls "$root"/Scenarios/*.zpk | wc -l) packs, $(cat "$root"/Scenarios/*.zpk | wc -c) bytes, $(nproc) cores"
    awk -v a="$all" -v s="$single" -v t="$tree" 'BEGIN {
        printf "zpk verify --all: %.3f s  each pack alone: %.3f s  ratio: %.2f%s\n", a, s, a / s,
               t == "demo" ? " (target <= 1.2)" : "" }'
    "$zpk" verify --all "$root" | cut -f2 | sort | uniq -c | sed 's/^/  /'
done
