#!/usr/bin/env bash
# Builds the pack fuzzer with clang 14 (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in ./build-fuzz and runs it for a bounded time, SECONDS (default 600), starting from the
# committed seed corpus. New inputs go to build-fuzz/corpus, crashes to build-fuzz/crashes.
#   packer/fuzz/run.sh [SECONDS] [extra libFuzzer flags...]
# FUZZER=table-fuzzer runs the fuzzer of the table load and the table checks instead, on the
# same seeds (any bytes are a table), its inputs in build-fuzz/table-corpus.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-600}"
shift || true
./scripts/setup --fuzz
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [[ ! -f build-fuzz/CMakeCache.txt ]]; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_CXX_FLAGS="$sanitize -fsanitize=fuzzer-no-link" \
        -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
        -DTAVREL_BUILD_TESTS=OFF -DTAVREL_BUILD_GUI=OFF -DBRISKO_FUZZ=ON >/dev/null
fi
fuzzer="${FUZZER:-pack-fuzzer}"
cmake --build build-fuzz --target "$fuzzer"
if [[ $fuzzer == table-fuzzer ]]; then
    binary=build-fuzz/editor/fuzz/table-fuzzer corpus=build-fuzz/table-corpus
else
    binary=build-fuzz/packer/fuzz/pack-fuzzer corpus=build-fuzz/corpus
fi
mkdir -p "$corpus" build-fuzz/crashes
exec "$binary" "$corpus" packer/fuzz/corpus \
    -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 -timeout=30 \
    -artifact_prefix=build-fuzz/crashes/ -print_final_stats=1 "$@"
