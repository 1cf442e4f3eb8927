#!/usr/bin/env bash
# Instructions per operation of the widget benchmarks (bench/ui/ui_bench): each figure's
# timed part only, until painted, on the main thread and on all threads, under callgrind.
# Usage: ui-instructions.sh <ui_bench> [benchmark filter]   (database: as ui_bench reads it)
set -euo pipefail
bench=$1
filter=${2:-.}
command -v valgrind >/dev/null || { echo "valgrind is missing (scripts/install-deps.sh test)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes \
    --callgrind-out-file="$work/cg" "$bench" --benchmark_filter="$filter" \
    >"$work/bench.log" 2>"$work/valgrind.log" || {
    cat "$work/bench.log" "$work/valgrind.log" >&2
    exit 1
}
# Each run of a figure is one part "<figure> <iterations>", one file per thread (-01 the
# main thread): sum the instructions and the iterations of every run of a figure.
for file in "$work"/cg*; do
    awk -v file="$file" '
        /^desc: Trigger: Client Request: / { figure = $5; iterations = $6 }
        /^(summary|totals):/ && !done { count = $2; done = 1 }
        END {
            if (figure != "")
                print figure, iterations, count, (file ~ /-01$/ ? "main" : "other")
        }' "$file"
done | awk '
    $4 == "main" { main[$1] += $3; runs[$1] += $2 }
    { all[$1] += $3 }
    END {
        printf "%-18s %16s %16s\n", "per operation", "main thread", "all threads"
        for (f in main)
            printf "%-18s %14.2f M %14.2f M\n", f, main[f] / runs[f] / 1e6, all[f] / runs[f] / 1e6
    }'
