#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build/fuzz) and runs each for SECONDS (default 30)
# from its seed corpus in fuzz/corpus/NAME/. Fails on the first crash, leak, timeout or sanitizer
# report, leaving the input that caused it in build/fuzz/artifacts/. New inputs a run finds go to
# a scratch folder, so the committed seed corpus stays as it is.
set -euo pipefail
seconds=${1:-30}
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzzers

mkdir -p "$build/artifacts"
status=0
for corpus in "$root"/fuzz/corpus/*/; do
    name=$(basename "$corpus")
    exe="$build/fuzz_$name"
    if [ ! -x "$exe" ]; then
        echo "== $name: no fuzzer built (skipped)"
        continue
    fi
    echo "== $name: ${seconds}s"
    scratch=$(mktemp -d)
    if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" "$scratch" "$corpus"; then
        echo "== $name: FAILED (see $build/artifacts/)"
        status=1
    fi
    rm -rf "$scratch"
done
exit $status
