#!/usr/bin/env bash
# fuzz.sh [--long [SECONDS] | --write-seeds] [NAME...]: builds the libFuzzer
# targets with clang in build/fuzz and runs them (all of them, or the NAMEs
# given: fuzz_NAME).
#
#   fuzz.sh                   the short run: each target from a fixed seed for a
#                             fixed number of inputs (QM_FUZZ_RUNS), so it never
#                             fails on a random new finding. ./test.sh does not
#                             build this tree: it replays the corpora only.
#   fuzz.sh --long [SECONDS]  real fuzzing: each target for SECONDS (default 600),
#                             QM_FUZZ_JOBS at once (default half the cores). The
#                             working corpus stays in build/fuzz/long/NAME for the
#                             next run; inputs that reach new code are merged
#                             into fuzz/corpus/NAME.
#   fuzz.sh --write-seeds [NAME...]
#                             writes the seeds built from the game's own records
#                             (fuzz/seeds/seeds_NAME.cpp) into fuzz/corpus/NAME,
#                             for every target that has such seeds or the NAMEs
#                             given, and fuzzes nothing. Their writer,
#                             quellmark4_fuzz_seeds, is built in the test tree
#                             (build/test), as ./test.sh configures it.
#
# Any crash, leak, hang or runaway allocation fails the script; its input is
# kept in build/fuzz/findings/NAME/. Fix the fault, then add the input to
# fuzz/corpus/NAME/ as a regression case (ctest replays every corpus through
# the test build's fuzz_replay).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Writes the seeds of the targets named (of all that have any when none is)
# into their corpora, with the seed writer of the test tree.
write_seeds() {
    QM_WITH_FUZZ=0 "$root/scripts/install-deps.sh"
    "$root/scripts/configure-tests.sh"
    cmake --build "$root/build/test" --target quellmark4_fuzz_seeds
    local writer="$root/build/test/fuzz/seeds/quellmark4_fuzz_seeds" name
    local names=("$@")
    if [[ ${#names[@]} -eq 0 ]]; then
        mapfile -t names < <("$writer" --list)
    fi
    for name in "${names[@]}"; do
        mkdir -p "$root/fuzz/corpus/$name"
        LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
            "$writer" "$name" "$root/fuzz/corpus/$name"
        echo "wrote the seeds of $name into fuzz/corpus/$name"
    done
}

if [[ "${1:-}" == "--write-seeds" ]]; then
    shift
    write_seeds "$@"
    exit 0
fi

long=0
seconds=600
if [[ "${1:-}" == "--long" ]]; then
    long=1
    shift
    if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
        seconds=$1
        shift
    fi
fi
runs=${QM_FUZZ_RUNS:-2000}
cores=$(nproc)
if ((long)); then
    jobs=${QM_FUZZ_JOBS:-$((cores / 2 > 0 ? cores / 2 : 1))}
else
    jobs=${QM_FUZZ_JOBS:-$cores}
fi

# The compiler and the libraries the targets link.
QM_WITH_TESTS=0 "$root/scripts/install-deps.sh"
clang=$(command -v clang++-14 || command -v clang++ || true)
if [[ -z "$clang" ]]; then
    echo "clang not found after installing it: cannot build the fuzz targets" >&2
    exit 1
fi
build="$root/build/fuzz"
"$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DQM_TESTS=OFF -DQM_FUZZ=ON \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_C_COMPILER="${clang/++/}"
names=("$@")
# Only the targets asked for are built; all of them when none is named.
if [[ ${#names[@]} -gt 0 ]]; then
    cmake --build "$build" --target "${names[@]/#/fuzz_}"
else
    cmake --build "$build" --target qm_fuzz_targets
fi
if [[ ${#names[@]} -eq 0 ]]; then
    for target in "$build"/fuzz/fuzz_*; do
        [[ -x "$target" ]] && names+=("$(basename "$target")")
    done
    names=("${names[@]#fuzz_}")
fi

logs="$build/logs"
findings="$build/findings"
mkdir -p "$logs"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# Common to both runs: an input slower than this is a hang.
options=(-timeout=30 -print_final_stats=1)
# The short run repeats the same inputs as far as the code under test does not
# read the clock: libFuzzer's choices depend on code addresses, so address
# randomisation is off where the system lets it, and it neither reloads the
# corpus on a timer nor feeds compared values back into its mutations.
fixed_addresses=()
if setarch -R true 2>/dev/null; then
    fixed_addresses=(setarch -R)
fi

# Runs one target; its log goes to logs/NAME.log, and logs/NAME.result holds
# "ok" or the finding's input.
run_target() {
    local name=$1 target="$build/fuzz/fuzz_$1" corpus="$root/fuzz/corpus/$1"
    local log="$logs/$name.log" result="$logs/$name.result" work status=0 started=$SECONDS
    mkdir -p "$findings/$name" "$corpus"
    if ((long)); then
        work="$build/long/$name"
        mkdir -p "$work"
        # New inputs go to the first folder; the checked-in corpus is only read.
        "$target" "${options[@]}" -max_total_time="$seconds" -artifact_prefix="$findings/$name/" \
            "$work" "$corpus" >"$log" 2>&1 || status=$?
        echo "$((SECONDS - started))" >"$logs/$name.seconds"
        # The checked-in corpus takes only inputs that reach code it does not
        # (edges, not hit counts), so it stays small.
        "$target" -merge=1 -use_counters=0 "$corpus" "$work" >>"$log" 2>&1 || true
    else
        work=$(mktemp -d)
        "${fixed_addresses[@]}" "$target" "${options[@]}" -seed=1 -runs="$runs" -reload=0 -use_cmp=0 \
            -artifact_prefix="$findings/$name/" "$work" "$corpus" >"$log" 2>&1 || status=$?
        rm -rf "$work"
    fi
    if ((status == 0)); then
        echo ok >"$result"
    else
        local input
        input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
        echo "${input:-no input saved (exit status $status)}" >"$result"
    fi
}

# A long run's line of the summary: how long, how many inputs, what it kept.
summary() {
    local name=$1 executed added
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log" | tail -n 1)
    added=$(sed -n 's/^MERGE-OUTER: \([0-9]*\) new files.*/\1/p' "$logs/$name.log" | tail -n 1)
    printf '%-14s %6ss %10s inputs  %3s added to the corpus  %s\n' "$name" \
        "$(cat "$logs/$name.seconds" 2>/dev/null || echo ?)" "${executed:-?}" "${added:-?}" "$2"
}

if ((long)); then
    echo "Fuzzing ${#names[@]} targets for ${seconds}s each, $jobs at once; logs in $logs"
fi
running=0
for name in "${names[@]}"; do
    if [[ ! -x "$build/fuzz/fuzz_$name" ]]; then
        echo "no fuzz target fuzz_$name"
        exit 1
    fi
    if ((running >= jobs)); then
        wait -n || true
        running=$((running - 1))
    fi
    rm -f "$logs/$name".{result,seconds}
    run_target "$name" &
    running=$((running + 1))
done
wait

failed=0
for name in "${names[@]}"; do
    result=$(cat "$logs/$name.result" 2>/dev/null || echo "did not finish")
    ((long)) && summary "$name" "$result"
    if [[ "$result" != ok ]]; then
        ((long)) || tail -n 40 "$logs/$name.log"
        echo "fuzz target $name found a fault: $result (log: $logs/$name.log)"
        failed=1
    fi
done
exit "$failed"
