#!/usr/bin/env bash
# Runs every benchmark executable below DIR, each writing JSON to bench/results/NAME.json. The
# ones that draw (bench_render) open a window, so they run through scripts/with-display.sh: on
# the display there is, else on a virtual one (Xvfb with Mesa's software GL).
# Usage: scripts/run-benchmarks.sh BUILD_BENCH_DIR [BENCHMARK_OPTIONS...]
set -euo pipefail
dir=${1:?usage: run-benchmarks.sh BUILD_BENCH_DIR [BENCHMARK_OPTIONS...]}
shift
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$root/bench/results"
# Benchmarks are built in folders that mirror the source tree: look for them anywhere below DIR.
find "$dir" -type f -name 'bench_*' -perm -u+x | sort | while read -r exe; do
    name=$(basename "$exe")
    echo "== $name"
    run=()
    case "$name" in
        bench_render) run=("$root/scripts/with-display.sh") ;;
    esac
    "${run[@]}" "$exe" --benchmark_out="$root/bench/results/$name.json" \
        --benchmark_out_format=json "$@" </dev/null
done
