#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build/fuzz) and runs each from its seed corpus in
# fuzz/corpus/NAME/. Fails on the first crash, leak, timeout or sanitizer report, leaving the input
# that caused it in build/fuzz/artifacts/. New inputs a run finds go to a scratch folder, so the
# committed seed corpus stays as it is.
#
#   run-fuzzers.sh [SECONDS]          explore for SECONDS each (default 30), a fresh seed each time
#   run-fuzzers.sh --runs N [--seed S] exactly N inputs each from seed S (default 1): the same
#                                      inputs on every run, which is what CI wants; a fuzzer whose
#                                      inputs are slow (a whole font a run) is held to the cap
#                                      fuzz/run-caps.txt gives it
#   run-fuzzers.sh --only NAME ...     the same for one fuzzer
#
# A fuzzer may also be seeded with files of the system's packages, listed one a line in
# fuzz/packaged-seeds/NAME.txt (the setup script installs them); they are copied into its scratch
# corpus, never into fuzz/corpus.
set -euo pipefail
seconds=30
runs=""
seed=1
only=""
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    *) seconds=$1; shift ;;
    esac
done
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzzers

mkdir -p "$build/artifacts"
status=0
for corpus in "$root"/fuzz/corpus/*/; do
    name=$(basename "$corpus")
    if [ -n "$only" ] && [ "$name" != "$only" ]; then
        continue
    fi
    exe="$build/fuzz_$name"
    if [ ! -x "$exe" ]; then
        echo "== $name: no fuzzer built (skipped)"
        continue
    fi
    scratch=$(mktemp -d)
    seeds="$root/fuzz/packaged-seeds/$name.txt"
    if [ -f "$seeds" ]; then
        grep -v '^#' "$seeds" | while read -r file; do
            [ -n "$file" ] && cp "$file" "$scratch/"
        done
    fi
    if [ -n "$runs" ]; then
        count=$runs
        cap=$(awk -v n="$name" '$1 == n { print $2 }' "$root/fuzz/run-caps.txt" 2>/dev/null)
        if [ -n "$cap" ] && [ "$cap" -lt "$count" ]; then
            count=$cap
        fi
        echo "== $name: $count inputs from seed $seed"
        budget=(-runs="$count" -seed="$seed")
    else
        echo "== $name: ${seconds}s"
        budget=(-max_total_time="$seconds")
    fi
    if ! "$exe" "${budget[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" "$scratch" "$corpus"; then
        echo "== $name: FAILED (see $build/artifacts/)"
        status=1
    fi
    rm -rf "$scratch"
done
exit $status
