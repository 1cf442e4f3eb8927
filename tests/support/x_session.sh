# What the end-to-end scripts share: the program in a portable folder of its own, run under
# an X server of their own. Source it from bash; it only defines functions.

# Exits 77 (skipped, to CTest) unless every tool named is installed.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (scripts/install-deps.sh test installs it)"
            exit 77
        fi
    done
}

# Sets `work` to a fresh folder and `pids` to an empty list; on exit, every process in
# `pids` is ended and the folder removed.
begin_session() {
    work=$(mktemp -d)
    pids=()
    trap end_session EXIT
}
end_session() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}

# Ends the check as failed with the reason given, after the last lines of each log the
# session wrote (the program's own among them).
fail() {
    echo "FAIL: $*"
    local log
    # What was on the screen: a window the check did not expect (a message box) explains
    # most failures to find one.
    if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
        echo "--- visible windows"
        xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null || true
    fi
    echo "--- running copies of the program"
    pgrep -a quillbox || true
    for log in "$work"/*.log; do
        [ -e "$log" ] || continue
        echo "--- $(basename "$log")"
        tail -n 20 "$log"
    done
    exit 1
}

# Waits up to $1 tenths of a second for the rest of the arguments, a command, to succeed.
wait_for() {
    local tenths=$1 i
    shift
    for ((i = 0; i < tenths; i++)); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on a display number nobody uses and exports DISPLAY; returns non-zero when
# the server does not come up. With -noreset: without it the server resets whenever its
# last client leaves (the first is xdpyinfo below), and a client arriving during the reset
# is refused.
start_x_server() {
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for 100 grep -q '[0-9]' "$work/display" || return 1
    export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
    wait_for 50 xdpyinfo
}

# make_portable_folder <folder> <quillbox> <quillbox-databuilder> <corpus.json>: the
# program with a database of the corpus's idioms beside it.
make_portable_folder() {
    mkdir -p "$1"
    cp "$2" "$1/quillbox"
    "$3" --corpus "$4" --output "$1/IdiomDB.dll" >/dev/null
}
