#!/usr/bin/env bash
# Table check benchmark: `tavrel-table check` against `tavrel-table FILE` (the load alone) on the
# generated 1,000,000 x 20 table (about 99 MB, the one bench/table.sh loads), and on a copy of it
# with problems in it (a bad number every 500 lines, a tab, a field past the header, LF line
# ends). Process start to exit, best of five each, taken in turns; prints the
# times and the ratio (target <= 1.5), and the problems found in the copy by kind.
#   bench/check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build --target gen-table tavrel-table >/dev/null
mkdir -p bench/data
tool=build/editor/tavrel-table
[[ -f bench/data/t1m.csv ]] || build/bench/gen-table 1000000 20 bench/data/t1m.csv
if [[ ! -f bench/data/t1m-problems.csv ]]; then
    # Line n (from 1, the header 1) of the table, changed every so often.
    awk 'BEGIN { FS = OFS = "," }
         NR > 1 && NR % 500 == 0 { $2 = $2 "a" }
         NR == 300000 { $3 = $3 "\t" }
         NR == 400000 { $0 = $0 "x," }
         { sub(/\r$/, ""); printf "%s\n", $0 }' bench/data/t1m.csv >bench/data/t1m-problems.csv
fi

run() { local start=$EPOCHREALTIME; "$@" >/dev/null || true; awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }'; }
for table in t1m t1m-problems; do
    file=bench/data/$table.csv
    loads=() checks=()
    for _ in 1 2 3 4 5; do
        loads+=("$(run "$tool" "$file")")
        checks+=("$(run "$tool" check "$file")")
    done
    load=$(printf '%s\n' "${loads[@]}" | sort -g | head -1)
    check=$(printf '%s\n' "${checks[@]}" | sort -g | head -1)
    echo "== $table.csv ($(stat -c %s "$file") bytes, $(nproc) cores)"
    awk -v l="$load" -v c="$check" \
        'BEGIN { printf "load alone: %.3f s  check: %.3f s  ratio: %.2f (target <= 1.5)\n", l, c, c / l }'
    { "$tool" check "$file" || true; } | awk '{ kind[$2]++ } END { for (k in kind) printf "  %s %d\n", k, kind[k] }' |
        sort
done
