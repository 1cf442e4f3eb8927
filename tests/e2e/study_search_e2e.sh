#!/usr/bin/env bash
# 学习 → 释义查询 and 拼音查询 in the real program with the full idiom database, under an X
# server of its own: "多此一举" finds 画蛇添足 among the first three and Enter on it shows
# its entry; "shou zhu dai tu" finds 守株待兔 first. The entry shown is read back through
# the clipboard (the entry view's select all and copy).
# Usage: study_search_e2e.sh <quillbox> <full IdiomDB.dll>
# Exits 77 (skipped) when Xvfb, openbox, xdotool, xclip, xprop or xdpyinfo are missing.
set -euo pipefail
program=$1
database=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
require_tools Xvfb xdpyinfo xdotool xclip
begin_session


start_x_server || fail "Xvfb did not start"
# A window manager, so that activating a window gives it the keyboard.
require_tools openbox xprop
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 100 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
    fail "the window manager did not start"

mkdir -p "$work/portable" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/portable/quillbox"
cp "$database" "$work/portable/IdiomDB.dll"
XDG_RUNTIME_DIR="$work/runtime" "$work/portable/quillbox" >"$work/program.log" 2>&1 &
pids+=($!)

visible() { xdotool search --onlyvisible --name "$1" | awk 'NR == 1'; }
wait_for 150 sh -c "xdotool search --onlyvisible --name '^Quillbox电子版 2007$'" ||
    fail "main window not shown"
main=$(visible '^Quillbox电子版 2007$')

# Puts text on the clipboard and pastes it into the focused box (no keyboard layout
# types Chinese), then Enter: the search runs at once.
paste_query() {
    printf '%s' "$1" | xclip -selection clipboard -in
    xdotool key --clearmodifiers ctrl+a ctrl+v Return
}

# The first line of the entry the main window shows: clicked into, selected, copied.
shown_entry() {
    printf '' | xclip -selection clipboard -in
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    xdotool mousemove --window "$main" 560 240 click 1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    xclip -selection clipboard -out 2>/dev/null | head -n 1 | tr -d '\r'
}
entry_is() { [ "$(shown_entry)" = "$1" ]; }

open_search() { # <menu shortcut> <window title>
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus "$main"
    xdotool key --clearmodifiers "$1"
    wait_for 100 sh -c "xdotool search --onlyvisible --name '^$2\$'" || fail "$2 did not open"
    search=$(visible "^$2\$")
    xdotool windowactivate --sync "$search" >/dev/null 2>&1 || xdotool windowfocus "$search"
}

# 释义查询: Enter on each of the first three rows until 画蛇添足 shows.
open_search ctrl+f 释义查询
paste_query 多此一举
found=
for row in 1 2 3; do
    xdotool windowactivate --sync "$search" >/dev/null 2>&1 || xdotool windowfocus "$search"
    xdotool key --clearmodifiers Down Return
    if wait_for 30 entry_is 画蛇添足; then found=$row; break; fi
    xdotool windowactivate --sync "$search" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers Up Up Up Up
    for ((i = 1; i < row; i++)); do xdotool key Down; done
done
[ -n "$found" ] || fail "多此一举 did not bring 画蛇添足 among the first three rows"
echo "ok: 多此一举 → 画蛇添足 (row $found) shown in the main window"

# 拼音查询: the first row.
open_search ctrl+shift+f 拼音查询
paste_query 'shou zhu dai tu'
xdotool key --clearmodifiers Down Return
wait_for 50 entry_is 守株待兔 || fail "shou zhu dai tu did not bring 守株待兔 first"
echo "ok: shou zhu dai tu → 守株待兔 first, shown in the main window"
