#!/usr/bin/env bash
# Runs every benchmark executable in DIR, each writing JSON to bench/results/NAME.json.
set -euo pipefail
dir=${1:?usage: run-benchmarks.sh BUILD_BENCH_DIR}
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$root/bench/results"
shopt -s nullglob
for exe in "$dir"/bench_*; do
    [ -x "$exe" ] || continue
    name=$(basename "$exe")
    echo "== $name"
    "$exe" --benchmark_out="$root/bench/results/$name.json" --benchmark_out_format=json
done
