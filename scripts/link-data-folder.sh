#!/usr/bin/env bash
# link-data-folder.sh <executable's folder>: the game's data folder, which it
# finds beside its executable, becomes a link to the per-user data folder
# ($XDG_DATA_HOME, default ~/.local/share, + "/Quellmark 4/Quellmark 4 Data"),
# so that what the player puts there survives a clean build.
set -euo pipefail
name="Quellmark 4 Data"
beside="$1/$name"
data_home="${XDG_DATA_HOME:-}"
if [[ "$data_home" != /* ]]; then
    home="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
    data_home="$home/.local/share"
fi
data="$data_home/Quellmark 4/$name"

if [[ -L "$beside" && "$(readlink "$beside")" == "$data" ]]; then
    exit 0
fi
mkdir -p "$data"
if [[ -d "$beside" && ! -L "$beside" ]]; then
    # Left from an earlier start: empty folders go; anything else stays in use.
    if find "$beside" -mindepth 1 -not -type d -print -quit | grep -q .; then
        echo "The game keeps using its data folder in the build tree: $beside" >&2
        exit 0
    fi
    rm -r "$beside"
fi
ln -sfn "$data" "$beside"
