#!/usr/bin/env bash
# slowest-tests.sh BUILD [COUNT]: the COUNT (default 20) slowest tests of the
# last ctest run in the build tree BUILD, slowest first, with their seconds:
# single tests as each shard of a test program timed them (test-times/), and
# the tests ctest ran one a process (those that start the game, the corpus
# replays), as its log (ctest.log) gives them.
# The list is read to its end: under pipefail, a reader that stops early
# (head) would fail the run with the writer's broken pipe.
set -euo pipefail
build=$1
count=${2:-20}
echo "The $count slowest tests (seconds):"
{
    # The test framework's report: a test's "name", then its "time", then its
    # "classname" (its suite); suites give no classname.
    for report in "$build"/test-times/*.json; do
        [[ -e "$report" ]] || continue
        sed -nE 's/^ *"(name|time|classname)": "([^"]*)",?$/\1 \2/p' "$report" |
            awk '$1 == "name" { name = $2 } $1 == "time" { time = $2 + 0 }
                 $1 == "classname" { print time, $2 "." name }'
    done
    # ctest's lines: "  12/345 Test  #67: Name ......   Passed   1.23 sec";
    # a shard's own line is the sum of its tests, already listed above.
    if [[ -e "$build/ctest.log" ]]; then
        sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.*.* ([0-9]+\.[0-9]+) sec$/\2 \1/p' "$build/ctest.log" |
            grep -vE ' [^ ]+_tests/[0-9]+$' || true
    fi
} | sort -rn | awk -v count="$count" 'NR <= count { printf "%9.2f  %s\n", $1, $2 }'
