#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
# Only what building and running the game takes: no test or fuzzing tools.
QM_WITH_TESTS="${QM_WITH_TESTS:-0}" QM_WITH_FUZZ="${QM_WITH_FUZZ:-0}" "$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root"
build="$root/build/game"
# A configured tree reconfigures itself when a CMakeLists.txt changes.
if ! grep -qs '^CMAKE_UNITY_BUILD:BOOL=ON$' "$build/CMakeCache.txt" || [[ ! -f "$build/build.ninja" ]]; then
    "$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_TESTS=OFF \
        -DCMAKE_UNITY_BUILD=ON
fi
cmake --build "$build" --target quellmark4 quellmark4_starter_data -- -j"$(nproc)"

game="$build/Platform/Main/quellmark4"
"$root/scripts/link-data-folder.sh" "$(dirname "$game")"
# A data folder without any file of the player's gets the small starter data
# (anew, as its writer may have changed); one with the player's stays as it is.
"$build/Platform/StarterData/quellmark4_starter_data" "$(dirname "$game")"
exec "$game" "$@"
