#!/usr/bin/env bash
# check-folders.sh: keeps the tree easy to find one's way in. Fails, naming
# the folder, on
# - a folder of over 60 sources (.cpp and .c files): split it by subject;
# - sources (.cpp, .c and .h files) loose in a library's folder beside
#   subfolders that hold its sources: each belongs in the subfolder of its
#   subject. A library's tests/ and a nested library (a subfolder with a
#   CMakeLists.txt of its own) do not count as its subfolders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# Every tracked file and every new one not ignored, then the folders whose
# CMakeLists.txt declares a library.
{
    git ls-files --cached --others --exclude-standard
    echo "--libraries"
    git ls-files -- '*CMakeLists.txt' | while read -r list; do
        if grep -qE '^\s*(quellmark_library|add_library)\(' "$list"; then dirname "$list"; fi
    done
} | awk -v limit=60 '
    function folder_of(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "." }
    $0 == "--libraries" { in_libraries = 1; next }
    !in_libraries {
        folder = folder_of($0)
        if ($0 ~ /\.(cpp|c)$/) sources[folder]++
        if ($0 ~ /\.(cpp|c|h)$/) {
            loose[folder]++
            # The file makes each folder above it one with sources below.
            for (up = folder; up != "."; up = parent) {
                parent = folder_of(up)
                child[parent "\t" substr(up, length(parent) + 2)] = 1
            }
        }
        if ($0 ~ /(^|\/)CMakeLists\.txt$/) nested[folder] = 1
        next
    }
    { library[$0] = 1 }
    END {
        status = 0
        for (folder in sources) if (sources[folder] > limit) {
            printf "check-folders: %s holds %d sources, over %d: split it into subfolders by subject\n", folder, sources[folder], limit > "/dev/stderr"
            status = 1
        }
        for (key in child) {
            split(key, part, "\t"); folder = part[1]; sub_name = part[2]
            if (!(folder in library) || !(folder in loose) || sub_name == "tests" || ((folder "/" sub_name) in nested)) continue
            if (reported[folder]++) continue
            printf "check-folders: %s has %d sources loose beside its subfolder %s: move them into the subfolders of their subjects\n", folder, loose[folder], sub_name > "/dev/stderr"
            status = 1
        }
        exit status
    }'
