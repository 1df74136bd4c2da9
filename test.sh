#!/usr/bin/env bash
# Installs what is missing, builds the sanitized test build and runs every test.
# --tsan: build and run the thread tests under ThreadSanitizer instead.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
# No folder over 60 sources, no sources loose beside a library's subfolders.
"$root/scripts/check-folders.sh"
# Libraries include only what is built before them; checked before anything is built.
"$root/scripts/check-layers.sh"
# No slot still waits for a subsystem that is in the tree.
"$root/scripts/waiting.sh"
# The fuzzing compiler is scripts/fuzz.sh's: the test build only replays corpora.
QM_WITH_FUZZ="${QM_WITH_FUZZ:-0}" "$root/scripts/install-deps.sh"
if [[ "${1:-}" == "--tsan" ]]; then
    exec "$root/scripts/tsan.sh"
fi
# Every class is defined in one header; a second copy fails the run at once.
"$root/scripts/check-one-definition.sh"
# Simulators take their identity, count and clock agents from the shared shape.
"$root/scripts/check-simulator-shape.sh"

build="$root/build/test"
"$root/scripts/configure-tests.sh"
cmake --build "$build"

# Tests that open windows get a virtual display; audio never reaches a device.
xvfb_pid=
if [[ -z "${DISPLAY:-}" ]] && command -v Xvfb >/dev/null; then
    display=":$((90 + RANDOM % 400))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display"
fi
trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
export SDL_AUDIODRIVER=dummy
# The software GL driver renders on the calling thread and keeps no shader
# cache thread: the leak checker stops every thread at exit, and a driver
# thread winding down at that moment has crashed it.
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true

cd "$build"
# Two of ctest's processors for every core: a test that keeps a core busy
# takes two, a test that starts the game one (cmake/QuellmarkLibrary.cmake),
# as long as the memory holds one game for each: a sanitized game with its
# display and its test takes up to 2 GB.
cores=$(nproc)
available_gb=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null || true)
slots=$((2 * cores))
(( slots > ${available_gb:-0} / 2 )) && slots=$(( ${available_gb:-0} / 2 ))
(( slots < cores )) && slots=$cores
# The run's own figures close its output: the test phase's wall time and the
# slowest tests, where a run that grows slower shows first.
started=$SECONDS
status=0
rm -rf "$build/test-times"
ctest --output-on-failure -j"$slots" 2>&1 | tee "$build/ctest.log" || status=$?
echo "The test phase took $((SECONDS - started)) s on $cores cores ($slots of ctest's processors)."
"$root/scripts/slowest-tests.sh" "$build" 20
# ctest's summary stays the run's last line.
grep -E '^[0-9]+% tests passed' "$build/ctest.log" || true
exit "$status"
