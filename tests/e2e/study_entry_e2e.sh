#!/usr/bin/env bash
# The study menu's reading aloud and zoom, and the idiom typed whole, in the real program
# under a real X server: a keyword search for 量体裁衣 shows 量体裁衣 (not 看菜吃饭，量体裁衣,
# which comes first in the list); 朗读 (Ctrl+R) on 守株待兔 starts espeak-ng with the
# reading "shou3 zhu1 dai4 tu4" while the window keeps answering; Ctrl++ enlarges the
# entry view and the zoom survives a restart. The engine is a stand-in on the search path
# that notes its command line and runs until it is ended, so the check needs no sound
# device. Screenshots go to $QUILLBOX_SHOTS when it names a folder.
# Usage: study_entry_e2e.sh <quillbox> <databuilder>
# Exits 77 (skipped) when Xvfb, openbox, xdotool, xclip, xwininfo or imagemagick are missing.
set -euo pipefail
program=$1
builder=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
require_tools Xvfb xdpyinfo openbox xdotool xclip xwininfo iconv import convert
begin_session

shot() {
    if [ -n "${QUILLBOX_SHOTS:-}" ]; then
        mkdir -p "$QUILLBOX_SHOTS"
        import -window root "$QUILLBOX_SHOTS/$1.png" || true
    fi
}

start_x_server || fail "Xvfb did not start"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 100 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
    fail "the window manager did not start"

# Four idioms; 看菜吃饭，量体裁衣 sorts before 量体裁衣 and contains it.
cat >"$work/corpus.json" <<'JSON'
[
 {"word": "画蛇添足", "pinyin": "huà shé tiān zú", "abbreviation": "HSTZ",
  "explanation": "比喻做了多余的事。", "derivation": "《战国策》", "example": "这句话是画蛇添足。"},
 {"word": "看菜吃饭，量体裁衣", "pinyin": "kàn cài chī fàn, liàng tǐ cái yī",
  "abbreviation": "KCCFLTCY", "explanation": "比喻根据实际情况办事。", "derivation": "",
  "example": ""},
 {"word": "量体裁衣", "pinyin": "liàng tǐ cái yī", "abbreviation": "LTCY",
  "explanation": "按照身材裁剪衣服。比喻根据实际情况办事。", "derivation": "《南齐书》",
  "example": "做事要量体裁衣。"},
 {"word": "守株待兔", "pinyin": "shǒu zhū dài tù", "abbreviation": "SZDT",
  "explanation": "比喻死守狭隘经验，不知变通。", "derivation": "《韩非子·五蠹》",
  "example": "学习要主动，不能守株待兔。"}
]
JSON
make_portable_folder "$work/portable" "$program" "$builder" "$work/corpus.json"
# The keyword history holds the two idioms, as after earlier searches (GB18030 text).
printf '[KeyWord_List]\r\nItem1=量体裁衣\r\nItem2=守株待兔\r\n' |
    iconv -f UTF-8 -t GB18030 >"$work/portable/配置文件.ini"

# The stand-in engine: its command line stays in the process list until it is ended.
mkdir -p "$work/bin" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/bin/espeak-ng" <<'SH'
#!/bin/sh
printf '%s\n' "$*" >>"$(dirname "$0")/readings"
while :; do sleep 0.2; done
SH
chmod +x "$work/bin/espeak-ng"

start_program() {
    PATH="$work/bin:$PATH" XDG_RUNTIME_DIR="$work/runtime" \
        "$work/portable/quillbox" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
    if ! wait_for 150 sh -c "xdotool search --onlyvisible --name '^Quillbox电子版 2007$'"; then
        if ! kill -0 "$program_pid" 2>/dev/null; then
            local status=0
            wait "$program_pid" || status=$?
            fail "the program ended with status $status before its main window showed"
        fi
        fail "main window not shown"
    fi
    window=$(xdotool search --onlyvisible --name '^Quillbox电子版 2007$' | awk 'NR == 1')
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
}
# Closed as the title bar's button does (the window manager's Alt+F4): histories saved.
stop_program() {
    xdotool key --clearmodifiers alt+F4
    wait_for 100 sh -c "! kill -0 $program_pid 2>/dev/null" || fail "the program did not close"
    wait "$program_pid" 2>/dev/null || true
}

# The entry view's whole text, as "复制全部" puts it on the clipboard: the toolbar button
# right of "复制选定", in the toolbar under the menu bar.
copied_entry() {
    xdotool mousemove --window "$window" 205 45 click 1
    xclip -o -selection clipboard 2>/dev/null
}
shown_idiom() { copied_entry | head -n 1; }

start_program
shot 1-started

# Focus in the keyword box (the tab order's second), Down chooses its first history entry.
xdotool key --clearmodifiers Tab Down
wait_for 50 sh -c "[ \"\$(cd / && $(declare -f copied_entry shown_idiom); window=$window shown_idiom)\" = 量体裁衣 ]" ||
    fail "a keyword search for 量体裁衣 showed '$(shown_idiom)'"
shot 2-keyword-shows-the-whole-idiom
echo "ok: the keyword 量体裁衣 shows 量体裁衣"

# The second history entry, then 朗读.
xdotool key --clearmodifiers Down
wait_for 50 sh -c "[ \"\$(cd / && $(declare -f copied_entry shown_idiom); window=$window shown_idiom)\" = 守株待兔 ]" ||
    fail "the keyword 守株待兔 showed '$(shown_idiom)'"
xdotool key --clearmodifiers ctrl+r
reading_process() { ps -eo pid=,args= | grep -F "espeak-ng -v cmn-latn-pinyin shou3 zhu1 dai4 tu4" | grep -v grep; }
wait_for 50 reading_process || fail "朗读 started no espeak-ng with the reading"
first=$(reading_process | awk 'NR == 1 { print $1 }')
echo "ok: 朗读 runs: $(reading_process | head -n 1)"
# The window answers while the engine runs: a search goes through (守株待兔 now heads the
# history, 量体裁衣 is next).
xdotool key --clearmodifiers Down
wait_for 50 sh -c "[ \"\$(cd / && $(declare -f copied_entry shown_idiom); window=$window shown_idiom)\" = 量体裁衣 ]" ||
    fail "the window did not answer while espeak-ng ran"
echo "ok: the window answers while espeak-ng runs"
# A second 朗读 ends the first.
xdotool key --clearmodifiers ctrl+r
wait_for 50 sh -c "! kill -0 $first 2>/dev/null" || fail "the second 朗读 left the first running"
wait_for 50 sh -c "ps -eo args= | grep -F 'espeak-ng -v cmn-latn-pinyin liang4 ti3 cai2 yi1' | grep -qv grep" ||
    fail "the second 朗读 did not read 量体裁衣"
echo "ok: a second 朗读 ends the first"

# Ctrl++ enlarges the entry view: more of the view is ink than before.
ink() {
    import -window "$window" png:- |
        convert png:- -crop 340x260+390+95 -colorspace gray -threshold 60% \
            -format '%[fx:1-mean]' info:
}
before=$(ink)
grown() { awk -v a="$before" -v b="$(ink)" 'BEGIN { exit !(b > a * 1.3) }'; }
xdotool key --clearmodifiers ctrl+plus ctrl+equal
wait_for 50 grown || fail "Ctrl++ did not enlarge the entry view ($before -> $(ink))"
shot 3-zoomed
echo "ok: Ctrl++ enlarged the entry view (ink $before -> $(ink))"
wait_for 50 sh -c "iconv -f GB18030 -t UTF-8 '$work/portable/配置文件.ini' | grep -q '^Zoom=150'" ||
    fail "the zoom was not stored: $(iconv -f GB18030 -t UTF-8 "$work/portable/配置文件.ini")"
stop_program

start_program
xdotool key --clearmodifiers Tab Down
wait_for 50 sh -c "[ \"\$(cd / && $(declare -f copied_entry shown_idiom); window=$window shown_idiom)\" = 量体裁衣 ]" ||
    fail "after the restart the search showed '$(shown_idiom)'"
wait_for 50 grown || fail "the zoom did not survive a restart ($before -> $(ink))"
shot 4-zoom-after-restart
echo "ok: the zoom survived a restart (ink $(ink))"
stop_program
echo "PASS"
