#!/usr/bin/env bash
# The notification-area icon in the real program under a real X server with a real tray
# host: the icon docks in trayer, minimizing with "最小化时到托盘区" marked hides the window,
# a click on the icon brings it back at its former place, and a restarted tray host gets
# the icon again. Starts and stops its own Xvfb, window manager and trayer.
# Usage: tray_e2e.sh <quillbox> <databuilder> <fixture corpus.json>
# Exits 77 (skipped) when Xvfb, openbox, trayer, xdotool or xwininfo are missing.
set -euo pipefail
program=$1
builder=$2
corpus=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
require_tools Xvfb xdpyinfo openbox trayer xdotool xwininfo xprop
begin_session


start_x_server || fail "Xvfb did not start"

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 100 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
    fail "the window manager did not start"

start_trayer() {
    trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true \
        >"$work/trayer.log" 2>&1 &
    trayer_pid=$!
    pids+=($trayer_pid)
    wait_for 150 sh -c "xwininfo -root -tree | grep -q '\"panel\": (\"panel\" \"trayer\")'" ||
        fail "trayer did not start"
}
start_trayer

# The portable folder: the program and a small idiom database beside it.
mkdir -p "$work/runtime" "$work/autostart"
chmod 700 "$work/runtime"
make_portable_folder "$work/portable" "$program" "$builder" "$corpus"
printf '[Setup]\r\nTrayIcon=1\r\nMin=1\r\n' >"$work/portable/配置文件.ini"

XDG_RUNTIME_DIR="$work/runtime" QUILLBOX_AUTOSTART_DIR="$work/autostart" \
    "$work/portable/quillbox" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

main_window() { xdotool search --name '^Quillbox电子版 2007$' | awk 'NR == 1'; }
wait_for 100 sh -c "xdotool search --name '^Quillbox电子版 2007$'" || fail "main window did not appear"
wait_for 100 sh -c "xdotool search --onlyvisible --name '^Quillbox电子版 2007$'" ||
    fail "main window not shown"
window=$(main_window)

# The icon: a window of the program docked inside trayer's panel.
docked_icon() {
    xwininfo -root -tree | awk '
        /"panel": \("panel" "trayer"\)/ { inside = 1; depth = match($0, /[^ ]/); next }
        inside && match($0, /[^ ]/) <= depth { inside = 0 }
        inside && /"quillbox"/ && !found { print $1; found = 1 }'
}
wait_for 100 sh -c "[ -n \"\$(cd / && $(declare -f docked_icon); docked_icon)\" ]" ||
    fail "the icon did not dock in the tray host"
icon=$(docked_icon)
echo "ok: icon $icon docked"

map_state() { xwininfo -id "$1" | awk '/Map State:/ { print $3 }'; }
geometry() { xwininfo -id "$window" | grep -E 'Absolute upper-left|Width|Height' | tr -s ' '; }
before=$(geometry)

# Minimize through the window manager, as the title bar button does.
xdotool windowminimize "$window"
wait_for 50 sh -c "[ \"\$(xwininfo -id $window | awk '/Map State:/ { print \$3 }')\" = IsUnMapped ]" ||
    fail "minimizing did not hide the window"
# Hidden, not iconified: no taskbar entry is left behind.
if xprop -id "$window" WM_STATE | grep Iconic >/dev/null; then
    fail "the window was iconified, not hidden"
fi
if xprop -root _NET_CLIENT_LIST | grep -i "$(printf '0x%x' "$window")" >/dev/null; then
    fail "the hidden window still has a taskbar entry"
fi
echo "ok: minimize hid the window"

# A left click on the icon brings the window back where it was.
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_for 50 sh -c "[ \"\$(xwininfo -id $window | awk '/Map State:/ { print \$3 }')\" = IsViewable ]" ||
    fail "a click on the icon did not bring the window back"
# The window manager may place the window after mapping it: wait for it to settle there.
back_in_place() { [ "$(geometry)" = "$before" ]; }
wait_for 50 back_in_place || fail "the window came back elsewhere: $before / $(geometry)"
echo "ok: a click on the icon restored the window"

# The tray host goes away and comes back: the icon docks again by itself.
kill "$trayer_pid"
wait "$trayer_pid" 2>/dev/null || true
wait_for 50 sh -c "! xwininfo -root -tree | grep -q '\"panel\": (\"panel\" \"trayer\")'" || true
start_trayer
wait_for 100 sh -c "[ -n \"\$(cd / && $(declare -f docked_icon); docked_icon)\" ]" ||
    fail "the icon did not dock again after the tray host restarted"
echo "ok: the icon docked again in the restarted tray host"

kill -0 "$program_pid" || fail "the program ended"

# "退出" from the icon's menu ends the program and takes the icon away.
eval "$(xdotool getwindowgeometry --shell "$(docked_icon)")"
shown_windows() { { xdotool search --onlyvisible --class quillbox || true; } | wc -l; }
windows_before=$(shown_windows)
menu_open() { [ "$(shown_windows)" -gt "$windows_before" ]; }
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
wait_for 50 menu_open || fail "the icon's menu did not open"
xdotool key Up Return
wait_for 100 sh -c "! kill -0 $program_pid" || fail "退出 did not end the program"
wait_for 50 sh -c "[ -z \"\$(cd / && $(declare -f docked_icon); docked_icon)\" ]" ||
    fail "the icon stayed after the program ended"
echo "ok: 退出 ended the program and took the icon away"

# Started at login ("/C") with both switches off: the icon only, and a click shows the window.
printf '[Setup]\r\nTrayIcon=0\r\nMin=0\r\n' >"$work/portable/配置文件.ini"
XDG_RUNTIME_DIR="$work/runtime" "$work/portable/quillbox" /C >"$work/program.log" 2>&1 &
pids+=($!)
wait_for 100 sh -c "[ -n \"\$(cd / && $(declare -f docked_icon); docked_icon)\" ]" ||
    fail "a /C start did not show the icon"
sleep 0.5
if xdotool search --onlyvisible --name '^Quillbox电子版 2007$' >/dev/null; then
    fail "a /C start showed the main window"
fi
eval "$(xdotool getwindowgeometry --shell "$(docked_icon)")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_for 50 sh -c "xdotool search --onlyvisible --name '^Quillbox电子版 2007$'" ||
    fail "a click on the icon did not show the window after a /C start"
echo "ok: /C started with the icon only"
echo "PASS"
