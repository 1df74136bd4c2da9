#!/usr/bin/env bash
# own-display.sh PROGRAM [ARGUMENT...]: runs the program on a virtual X
# display of its own, so that tests that open windows run side by side
# without seeing each other's windows. The X server chooses a free display
# number itself (-displayfd), which no two servers can share. Without Xvfb
# the program runs on whatever display the environment names.
# The screen is 1280 x 1024; a program that needs another (the game on a
# display of another shape) names it in a file beside it, PROGRAM.screen,
# as WIDTHxHEIGHTxDEPTH.
set -uo pipefail
if ! command -v Xvfb >/dev/null; then
    exec "$@"
fi
screen=1280x1024x24
if [[ -s "$1.screen" ]]; then
    wanted=$(head -n 1 "$1.screen")
    [[ $wanted =~ ^[0-9]+x[0-9]+x[0-9]+$ ]] && screen=$wanted
fi
numbers=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$numbers"' EXIT
# The server writes its number once it accepts clients.
for _ in $(seq 1 200); do
    [[ -s "$numbers" ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [[ ! -s "$numbers" ]]; then
    echo "own-display.sh: the virtual display did not start" >&2
    exit 1
fi
DISPLAY=":$(head -n 1 "$numbers")" "$@"
