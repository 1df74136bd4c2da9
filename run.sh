#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root"
"$root/scripts/configure.sh" "$root/build/game" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_TESTS=OFF
cmake --build "$root/build/game" --target quellmark4
exec "$root/build/game/Platform/Main/quellmark4" "$@"
