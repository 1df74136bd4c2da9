#!/usr/bin/env bash
# check-simulator-shape.sh: fails when a source of VQMSim (its tests aside)
# writes its own identity or count (defines QueryInterface, AddRef or
# Release), joins the clock by hand (calls AddAgent) or subscribes on a
# message server by hand (calls AddNotification). Simulators,
# developers and their objects take those from the shared shape: the
# foundation's counted object in HBFrame/Jaxell/Objects (cJXCountedObject or
# cJXAddedFaces) and VQMSim/Simulator's cVQMSimulatorLinks. The clock,
# which keeps the agents, is the one other place that names AddAgent and
# AddNotification. Cheat codes (AddNotification2) are the cheat manager's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

allowed='^VQMSim/Simulator/(cVQMSimulatorLinks\.(h|cpp)|cIVQMSimulator\.h|cVQMSimulator(Agents)?\.(h|cpp)):'

found=$(find VQMSim -path VQMSim/tests -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort |
    xargs grep -HnE \
        -e '^[[:space:]]*(template[[:space:]]*<.*>[[:space:]]*)?(bool|uint32)[[:space:]]+([A-Za-z_][A-Za-z0-9_<>]*::)?(QueryInterface|AddRef|Release)[[:space:]]*\([^;]*$' \
        -e '^[[:space:]]*(template[[:space:]]*<.*>[[:space:]]*)?(bool|uint32)[[:space:]]+([A-Za-z_][A-Za-z0-9_<>]*::)?(QueryInterface|AddRef|Release)[[:space:]]*\(.*\{' \
        -e '\bAddAgent[[:space:]]*\(' \
        -e '\bAddNotification[[:space:]]*\(' |
    grep -vE "$allowed" || true)

if [[ -n "$found" ]]; then
    echo "check-simulator-shape: these VQMSim sources write the simulator shape by hand;" >&2
    echo "derive from cJXCountedObject (or cJXAddedFaces); join the clock and subscribe through cVQMSimulatorLinks:" >&2
    echo "$found" >&2
    exit 1
fi
