#!/usr/bin/env bash
# Runs every benchmark executable below DIR, each writing JSON to bench/results/NAME.json. The
# ones that draw (bench_render) open a window, so they run through scripts/with-display.sh: on
# the display there is, else on a virtual one (Xvfb with Mesa's software GL).
#
# The machines we measure on are shared: a core can run at half speed for seconds while a
# neighbour is busy, which would land on whichever case runs then. So every case runs five
# times, its repetitions interleaved at random with the other cases' (short ones, so the whole
# takes as long as one long run), and each JSON holds every repetition and their median, mean
# and spread. Read a case beside its floor by the medians. Options given after the folder are
# passed on and may override these.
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
        --benchmark_out_format=json --benchmark_repetitions=5 \
        --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
        --benchmark_display_aggregates_only=true "$@" </dev/null
done
