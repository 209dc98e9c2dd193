#!/usr/bin/env bash
# Starts the program under a bare X server, opens About and presses
# "System Info..." (Alt+S): with "message" the one message box must come and
# no tool start; with the name of a program, that program's process must
# appear (it is ended again) and no message come.
# usage: system_info_button.sh PROGRAM (message | TOOL_PROCESS_NAME)
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 PROGRAM (message | TOOL_PROCESS_NAME)" >&2; exit 2; }
program=$1
expected=$2
source "$(dirname "$0")/xvfb-session.sh"
main_caption=$(design main_caption)
application_title=$(design application_title)
start_xvfb

fail() {
    echo "System Info: $*" >&2
    exit 1
}

"$program" &
app_pid=$!
main=$(find_window "$main_caption")
xdotool mousemove --window "$main" 62 10 click 1
about=$(find_window "About $application_title")
# With no window manager, a click gives the About window the keyboard.
xdotool mousemove --window "$about" 20 20 click 1
about_has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$about" ]
}
wait_until -t 5 about_has_focus || fail "a click gave the About window no focus"

if [ "$expected" = message ]; then
    xdotool key --clearmodifiers alt+s
    find_window "$application_title" >/dev/null || fail "no message came"
    xdotool key Return
    wait_until -t 5 no_window_captioned "$application_title" || fail "OK did not close the message"
    result="the message"
else
    ! pgrep -x "$expected" >/dev/null || fail "$expected runs already: $(pgrep -a -x "$expected")"
    xdotool key --clearmodifiers alt+s
    wait_until pgrep -n -x "$expected" || fail "$expected did not start within 10 s"
    kill "$(pgrep -n -x "$expected")"
    no_window_captioned "$application_title" || fail "a message came with $expected"
    result="$expected started"
fi
exit_through_file_menu "$main" "$app_pid"
app_pid=
echo "System Info: $result"
