#!/usr/bin/env bash
# configure.sh <build-dir> <cmake args...>: configures a build tree of this checkout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
shift
cmake -S "$root" -B "$build_dir" -G Ninja "$@" >/dev/null
