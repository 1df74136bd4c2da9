#!/usr/bin/env bash
# check-layers.sh: fails when a file of a library (its tests included)
# includes a header of a library built after it, other than an interface
# header (cI*.h) or a plain types header (*Types.h). The order is QM_FOLDERS
# in the top-level CMakeLists.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

folders=$(sed -n '/^set(QM_FOLDERS/,/)/p' CMakeLists.txt | sed '1d;$d' | tr -s ' \t' '\n' | sed '/^$/d')
[[ -n "$folders" ]] || { echo "check-layers: no QM_FOLDERS in CMakeLists.txt" >&2; exit 2; }

# Every source and header under a listed folder, once (folders nest).
# shellcheck disable=SC2086
find $folders -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) | sort -u |
    xargs grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
    awk -v folders="$folders" '
        BEGIN { count = split(folders, list, "\n"); for (i = 1; i <= count; i++) position[list[i]] = i }
        # The library a path belongs to: the longest listed folder that holds it.
        function library(path,   best, i) {
            best = ""
            for (i = 1; i <= count; i++)
                if (index(path, list[i] "/") == 1 && length(list[i]) > length(best)) best = list[i]
            return best
        }
        {
            split($0, part, ":")
            file = part[1]; line = part[2]
            header = $0; sub(/^[^"]*"/, "", header); sub(/".*$/, "", header)
            own = library(file); theirs = library(header)
            if (own == "" || theirs == "" || position[theirs] <= position[own]) next
            name = header; sub(/^.*\//, "", name)
            if (name ~ /^cI[A-Z].*\.h$/ || name ~ /Types\.h$/) next
            printf "%s:%s: includes %s of %s, a later library (only its cI*.h and *Types.h headers may be included)\n", file, line, header, theirs
            bad++
        }
        END { exit bad ? 1 : 0 }'
