#!/usr/bin/env bash
# Runs every benchmark executable below DIR, each writing JSON to bench/results/NAME.json.
set -euo pipefail
dir=${1:?usage: run-benchmarks.sh BUILD_BENCH_DIR}
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$root/bench/results"
# Benchmarks are built in folders that mirror the source tree: look for them anywhere below DIR.
find "$dir" -type f -name 'bench_*' -perm -u+x | sort | while read -r exe; do
    name=$(basename "$exe")
    echo "== $name"
    "$exe" --benchmark_out="$root/bench/results/$name.json" --benchmark_out_format=json
done
