#!/usr/bin/env bash
# configure-tests.sh: configures the sanitized test build, build/test, the
# tree ./test.sh builds and runs (scripts/fuzz.sh --write-seeds builds its
# seed writer there too).
# Unity builds: each library and test program compiles in batches of files,
# which halves the work of a build from scratch. Shared libraries: each test
# program links in seconds instead of copying the whole game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/configure.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BENCH=ON \
    -DCMAKE_UNITY_BUILD=ON -DQM_SHARED_LIBS=ON
