#!/usr/bin/env bash
# Counts the instructions of the start-up under callgrind, from the start of the process
# to the first paint of its window: the real start-up (quillbox_startup_probe) and a bare
# Qt window (quillbox_bare_probe), each on its main thread and on all threads. Unlike a
# time, the count is the same on a busy machine (within about 0.1 %).
#
# Usage: check-startup-instructions.sh [--update | --report] [--database FILE] [--skins "0 1"] [build dir]
#   (no option)  fails (status 1) when the main-thread count of a skin grows more than
#                10 % over bench/startup/instructions-baseline.txt
#   --update     writes the counts as the new baseline (commit it with the reason)
#   --report     prints the counts only
#   --database   the idiom database to start on (default: the test fixture, built from
#                tests/fixtures/corpus.json with the build's quillbox-databuilder)
#   --skins      the stored skins to start with (default "0 1": the first skin, and one
#                the start-up must switch to)
# The build dir (default build/test) needs the targets quillbox_startup_probe,
# quillbox_bare_probe and quillbox-databuilder (QUILLBOX_BENCH=ON). Runs off screen.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
baseline="$root/bench/startup/instructions-baseline.txt"
mode=check
database=""
skins="0 1"
build="$root/build/test"
while [ $# -gt 0 ]; do
    case "$1" in
        --update) mode=update ;;
        --report) mode=report ;;
        --database) database=$2; shift ;;
        --skins) skins=$2; shift ;;
        -*) echo "unknown option $1" >&2; exit 2 ;;
        *) build=$1 ;;
    esac
    shift
done
command -v valgrind >/dev/null || { echo "valgrind is missing (scripts/install-deps.sh test)" >&2; exit 2; }
probe="$build/bench/startup/quillbox_startup_probe"
bare="$build/bench/startup/quillbox_bare_probe"
builder="$build/tools/databuilder/quillbox-databuilder"
for program in "$probe" "$bare" "$builder"; do
    [ -x "$program" ] || { echo "not built: $program" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/lock"
if [ -n "$database" ]; then
    cp "$database" "$work/IdiomDB.dll"
else
    "$builder" --corpus "$root/tests/fixtures/corpus.json" --output "$work/IdiomDB.dll" >/dev/null
fi

export QT_QPA_PLATFORM=offscreen
# The same fonts and locale wherever it runs.
export LC_ALL=C.UTF-8

# Runs a probe under callgrind and prints "<main thread> <all threads>": the main thread's
# count in the dump the probe asks for at its first paint (thread 1's file of that part),
# and with it the other threads' whole counts (callgrind dumps only the asking thread).
count() {
    local out="$work/cg"
    rm -f "$out"*
    valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$out" \
        "$@" >/dev/null 2>"$work/valgrind.log" || {
        cat "$work/valgrind.log" >&2
        exit 1
    }
    local main=0 others=0 file n
    for file in "$out"*; do
        n=$(awk '/^(summary|totals):/ { print $2; exit }' "$file")
        if grep -q '^desc: Trigger: Client Request: first paint' "$file"; then
            main=$n
        elif [[ "$file" != *-01 ]]; then
            others=$((others + n))
        fi
    done
    if [ "$main" -eq 0 ]; then
        echo "no count at the first paint of: $*" >&2
        exit 1
    fi
    echo "$main $((main + others))"
}

mega() { awk -v n="$1" 'BEGIN { printf "%.1f M", n / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

read -r bare_main bare_all < <(count "$bare")
printf '%-22s %14s %14s %8s\n' "" "main thread" "all threads" "ratio"
printf '%-22s %14s %14s %8s\n' "bare Qt window" "$(mega "$bare_main")" "$(mega "$bare_all")" 1
results=()
for skin in $skins; do
    rm -rf "$work/program"/*
    cp "$work/IdiomDB.dll" "$work/program/"
    printf '[Setup]\r\nSkin=%s\r\n' "$skin" >"$work/program/配置文件.ini"
    read -r main all < <(count "$probe" "$work/program" "$work/lock")
    printf '%-22s %14s %14s %8s\n' "quillbox, skin $skin" "$(mega "$main")" "$(mega "$all")" \
        "$(ratio "$main" "$bare_main")"
    results+=("skin$skin $main")
done

case "$mode" in
    report) ;;
    update)
        {
            echo "# Main-thread instructions from process start to the first paint of the main"
            echo "# window on the test fixture (scripts/check-startup-instructions.sh --update)."
            printf '%s\n' "${results[@]}"
        } >"$baseline"
        echo "baseline written: $baseline"
        ;;
    check)
        failed=0
        for result in "${results[@]}"; do
            read -r name main <<<"$result"
            base=$(awk -v k="$name" '$1 == k { print $2 }' "$baseline")
            if [ -z "$base" ]; then
                echo "$name: no baseline in $baseline" >&2
                failed=1
            elif [ "$main" -gt $((base + base / 10)) ]; then
                echo "$name: $(mega "$main") on the main thread, more than 10 % over the baseline $(mega "$base")" >&2
                failed=1
            else
                echo "$name: $(ratio "$main" "$base") of the baseline $(mega "$base")"
            fi
        done
        exit "$failed"
        ;;
esac
