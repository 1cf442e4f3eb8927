#!/usr/bin/env bash
# Starts the program from a portable folder with the fixture idioms in a private X and
# D-Bus session with the accessibility bus, and runs check_bus.py against it.
# Usage: run_bus_check.sh <quillbox> <quillbox-databuilder> <corpus.json>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Exits 77 (skipped) when a tool of the session is missing.
program=$1 builder=$2 corpus=$3

for tool in Xvfb xdpyinfo xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh test installs it)"
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: python3-pyatspi is not installed (scripts/install-deps.sh test installs it)"
    exit 77
fi

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${QUILLBOX_BUS_CHECK_INNER:-}" ]; then
    export QUILLBOX_BUS_CHECK_INNER=1
    exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/quillbox" "$work/home"
chmod 700 "$work/home"
cp "$program" "$work/quillbox/quillbox"
"$builder" --corpus "$corpus" --output "$work/quillbox/IdiomDB.dll" >/dev/null

# A display of our own; the first free number from 140.
display=140
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
sleep 1

# Its own home and runtime folder: the single-instance lock is per login.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/home" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# On the X server, where the accessibility bridge runs, whatever platform the caller uses.
export QT_QPA_PLATFORM=xcb
(cd "$work" && exec "$work/quillbox/quillbox") >"$work/program.log" 2>&1 &
pids+=($!)
sleep 3

/usr/bin/python3 "$here/check_bus.py"
