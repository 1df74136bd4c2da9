#!/usr/bin/env bash
# waiting.sh: lists every slot that waits for a subsystem not built yet,
# grouped by what it waits for, with file:line. A slot carries one marker
# comment naming the subsystem in plain words and, in backticks, the class
# or interface that brings it:
#
#     // Waits for: the effects manager (`cVQMEffectsManager`)
#
# A group is a fault once what it names exists in the tree: a class or
# struct it names is defined outside the tests, or an interface it names
# (cI...) is implemented by a class outside the tests. A marker that names
# no class is a fault too, and so is a class table entry without a creator
# for a class that is defined. Exits 1 on any fault.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

sources() {
    find . -path ./build -prune -o -path ./.git -prune -o -type f \
        \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) -print | sed 's|^\./||' | sort
}
# Outside the tests, fuzz targets and benchmarks, whose fakes stand in for
# the real classes.
product_sources() {
    sources | grep -vE '(^|/)(tests|fuzz|bench)/'
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
markers=$(sources | xargs grep -HnE '//[[:space:]]*Waits for:' || true)

# Where a class is defined (not merely declared), one "name file:line" a line.
product_sources | xargs grep -HnE '^[[:space:]]*(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*([[:space:]]+final)?[[:space:]]*([:{]|$)' |
    sed -E 's/^([^:]*:[0-9]+):[[:space:]]*(class|struct)[[:space:]]+([A-Za-z0-9_]+).*/\3 \1/' >"$scratch/defined" || true
# Which interfaces a class implements: "interface file:line" for every
# interface in a class head's base list, which may run over several lines.
product_sources | xargs awk '
    FNR == 1 { head = "" }
    head == "" && /^[[:space:]]*(class|struct)[[:space:]]+[A-Za-z0-9_]+[^;]*$/ { head = " "; where = FILENAME ":" FNR }
    head != "" {
        head = head " " $0
        if (index($0, "{") || index($0, ";")) {
            line = head; sub(/\{.*$/, "", line)
            while (match(line, /public[[:space:]]+cI[A-Za-z0-9_]+/)) {
                name = substr(line, RSTART, RLENGTH); sub(/public[[:space:]]+/, "", name); print name, where
                line = substr(line, RSTART + RLENGTH)
            }
            head = ""
        }
    }' >"$scratch/implemented"

status=0
report=$(awk -v scratch="$scratch" '
    BEGIN {
        while ((getline row < (scratch "/defined")) > 0) { split(row, f, " "); if (!(f[1] in defined)) defined[f[1]] = f[2] }
        while ((getline row < (scratch "/implemented")) > 0) { split(row, f, " "); if (!(f[1] in implemented)) implemented[f[1]] = f[2] }
    }
    NF {
        match($0, /^[^:]*:[0-9]+/); where = substr($0, 1, RLENGTH)
        text = $0; sub(/^.*Waits for:[[:space:]]*/, "", text)
        names = ""; rest = text
        while (match(rest, /`[A-Za-z_][A-Za-z0-9_:]*`/)) {
            names = names " " substr(rest, RSTART + 1, RLENGTH - 2); rest = substr(rest, RSTART + RLENGTH)
        }
        subject = text; sub(/[[:space:]]*\(`.*$/, "", subject); sub(/[[:space:]]*$/, "", subject)
        if (!(subject in slots)) order[++groups] = subject
        slots[subject] = slots[subject] "    " where "\n"
        count[subject]++
        n = split(names, list, " ")
        for (i = 1; i <= n; i++) if (index(" " named[subject] " ", " " list[i] " ") == 0) named[subject] = named[subject] " " list[i]
    }
    END {
        for (g = 1; g <= groups; g++) {
            subject = order[g]; fault = ""
            n = split(named[subject], list, " ")
            if (n == 0) fault = "names no class or interface in backticks "
            for (i = 1; i <= n; i++) {
                name = list[i]
                if (name ~ /^cI[A-Z]/ && (name in implemented)) fault = fault "`" name "` is implemented at " implemented[name] " "
                else if (name !~ /^cI[A-Z]/ && (name in defined)) fault = fault "`" name "` is defined at " defined[name] " "
            }
            printf "%s (%s): %d\n%s", subject, substr(named[subject], 2), count[subject], slots[subject]
            if (fault != "") { printf "  FAULT: %s\n", fault; bad++ }
        }
        exit bad ? 1 : 0
    }' <<<"$markers") || status=1
[[ -n "$report" ]] && echo "$report"

# A class table entry without a creator for a class that exists.
while IFS= read -r row; do
    [[ -z "$row" ]] && continue
    name=$(sed -E 's/.*"([A-Za-z0-9_]+)".*/\1/' <<<"$row")
    if grep -qE "^$name " "$scratch/defined"; then
        echo "FAULT: ${row%%:*}:$(cut -d: -f2 <<<"$row"): the class table makes no $name, which is defined"
        status=1
    fi
done < <(product_sources | xargs grep -HnE '\{0x[0-9A-Fa-f]{8}, "[A-Za-z0-9_]+", [0-9]+, nullptr\}' || true)

if ((status)); then
    echo "waiting.sh: a subsystem above exists; its issue fills the slots that wait for it" >&2
fi
exit "$status"
