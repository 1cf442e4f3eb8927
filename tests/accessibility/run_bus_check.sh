#!/usr/bin/env bash
# Starts the program from a portable folder with the fixture idioms in a private X and
# D-Bus session with the accessibility bus, and runs check_bus.py against it.
# Usage: run_bus_check.sh <quillbox> <quillbox-databuilder> <corpus.json>
# Exits 77 (skipped) when a tool of the session is missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$1 builder=$2 corpus=$3

source "$here/../support/x_session.sh"
require_tools Xvfb xdpyinfo xdotool dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: python3-pyatspi is not installed (scripts/install-deps.sh test installs it)"
    exit 77
fi

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${QUILLBOX_BUS_CHECK_INNER:-}" ]; then
    export QUILLBOX_BUS_CHECK_INNER=1
    exec dbus-run-session -- "$0" "$@"
fi

begin_session
mkdir -p "$work/home"
chmod 700 "$work/home"
make_portable_folder "$work/quillbox" "$program" "$builder" "$corpus"
start_x_server || { echo "FAIL: Xvfb did not start"; exit 1; }

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
wait_for 300 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress || { echo "FAIL: the accessibility bus did not start"; exit 1; }

# Its own home and runtime folder: the single-instance lock is per login.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/home" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# On the X server, where the accessibility bridge runs, whatever platform the caller uses.
export QT_QPA_PLATFORM=xcb
(cd "$work" && exec "$work/quillbox/quillbox") >"$work/program.log" 2>&1 &
pids+=($!)

/usr/bin/python3 "$here/check_bus.py"
