#!/usr/bin/env bash
# Comparison benchmark: `zpk diff` of two packs of the 153 MB benchmark scenario folder
# (bench/scenario.sh) that differ in one field of one table, against `zpk verify` of both
# packs, one after the other. Best of three each, taken in turns; prints the times and the
# ratio (target <= 2), and what zpk diff found. Then the same against the folder itself.
#   bench/diff.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build --target gen-table zpk >/dev/null
./bench/scenario.sh
zpk=build/zpk/zpk
data=bench/data/pack
scen=$data/scen
time=2024-05-01T12:00:00Z
if [[ ! -f $data/diff-complete ]]; then
    rm -rf "$data/scen-b"
    cp -a "$scen" "$data/scen-b"
    # Line 1000 of one table: its second field one more.
    awk 'BEGIN { FS = OFS = "," } NR == 1000 { $2 = $2 + 1 } { print }' "$scen/units1.csv" \
        >"$data/scen-b/units1.csv"
    "$zpk" pack "$scen" "$data/a.zpk" --time "$time"
    "$zpk" pack "$data/scen-b" "$data/b.zpk" --time "$time"
    touch "$data/diff-complete"
fi
echo "packs: $(stat -c %s "$data/a.zpk") and $(stat -c %s "$data/b.zpk") bytes of" \
    "$(du -sb "$scen" | cut -f1) bytes of tables, $(nproc) cores"

run() { local start=$EPOCHREALTIME; "$@" >/dev/null || true; awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }'; }
best() { printf '%s\n' "$@" | sort -g | head -1; }
verifies=() diffs=() folders=()
for _ in 1 2 3; do
    verifies+=("$(run sh -c "'$zpk' verify '$data/a.zpk' && '$zpk' verify '$data/b.zpk'")")
    diffs+=("$(run "$zpk" diff "$data/a.zpk" "$data/b.zpk")")
    folders+=("$(run "$zpk" diff "$data/a.zpk" "$data/scen-b")")
done
verify=$(best "${verifies[@]}")
diff=$(best "${diffs[@]}")
folder=$(best "${folders[@]}")
awk -v v="$verify" -v d="$diff" -v f="$folder" 'BEGIN {
    printf "zpk verify of both: %.3f s  zpk diff: %.3f s  ratio: %.2f (target <= 2)\n", v, d, d / v
    printf "zpk diff of the pack and the changed folder: %.3f s  ratio: %.2f\n", f, f / v }'
echo "zpk diff found:"
"$zpk" diff "$data/a.zpk" "$data/b.zpk" | sed 's/^/  /' || true
