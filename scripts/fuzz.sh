#!/usr/bin/env bash
# fuzz.sh <checkout>: builds the fuzz targets with clang (when present) and runs
# each briefly. Their corpora are also replayed by ctest as regression tests.
set -euo pipefail
root=$1
[[ -d "$root/fuzz" ]] || exit 0
clang=$(command -v clang++-14 || command -v clang++ || true)
if [[ -z "$clang" ]]; then
    echo "clang not found: fuzz targets only replayed as tests"
    exit 0
fi
build="$root/build/fuzz"
"$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DQM_TESTS=OFF -DQM_FUZZ=ON \
    -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_C_COMPILER="${clang/++/}"
cmake --build "$build" --target qm_fuzz_targets
for target in "$build"/fuzz/fuzz_*; do
    [[ -x "$target" ]] || continue
    name=$(basename "$target")
    corpus="$root/fuzz/corpus/${name#fuzz_}"
    work=$(mktemp -d)
    [[ -d "$corpus" ]] && cp -r "$corpus/." "$work/"
    "$target" -max_total_time="${QM_FUZZ_SECONDS:-5}" -print_final_stats=0 "$work" >"$work.log" 2>&1 || {
        cat "$work.log"
        echo "fuzz target $name failed"
        exit 1
    }
    rm -rf "$work" "$work.log"
done
