#!/usr/bin/env bash
# check-standalone.sh [JOBS]: compiles every source of the checkout on its own,
# in build/standalone, and fails when one does not compile.
# The other trees compile their files in unity batches, where a file also sees
# what its batch-mates included before it; a file that leans on that breaks as
# soon as a batch changes. This tree has no batches: each object is compiled
# alone, without optimisation, debug information or sanitizers, since only
# whether it compiles is asked (the other trees link and test the same code).
# Too slow for ./test.sh; run it before resolving an issue that adds sources.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/standalone"
jobs=${1:-$(nproc)}
export CCACHE_BASEDIR="$root"
"$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE= -DCMAKE_UNITY_BUILD=OFF -DQM_SANITIZE=OFF \
    -DQM_TESTS=ON -DQM_BENCH=ON -DQM_SHARED_LIBS=OFF
mapfile -t objects < <(ninja -C "$build" -t targets all | sed -n 's/^\(.*\.o\): .*/\1/p')
echo "check-standalone: compiling ${#objects[@]} sources one by one" >&2
if ! ninja -C "$build" -j "$jobs" -k 0 "${objects[@]}"; then
    echo "check-standalone: these sources do not compile on their own:" >&2
    ninja -C "$build" -n -k 0 "${objects[@]}" 2>/dev/null | sed -n 's/^\[[0-9/]*\] Building [A-Z+]* object \(.*\)/  \1/p' >&2
    exit 1
fi
echo "check-standalone: every source compiles on its own" >&2
