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
start_xvfb

fail() {
    echo "System Info: $*" >&2
    exit 1
}

"$program" &
app_pid=$!
main=$(find_window "Pelmora everything you need to know made by Dravik")
xdotool mousemove --window "$main" 62 10 click 1
about=$(find_window "About Pelmora")
# With no window manager, a click gives the About window the keyboard.
xdotool mousemove --window "$about" 20 20 click 1
for _ in $(seq 50); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$about" ] && break
    sleep 0.1
done

if [ "$expected" = message ]; then
    xdotool key --clearmodifiers alt+s
    find_window "Pelmora" >/dev/null || fail "no message came"
    xdotool key Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^Pelmora$' >/dev/null || break
        sleep 0.1
    done
    ! xdotool search --onlyvisible --name '^Pelmora$' >/dev/null || fail "OK did not close the message"
    result="the message"
else
    ! pgrep -x "$expected" >/dev/null || fail "$expected runs already: $(pgrep -a -x "$expected")"
    xdotool key --clearmodifiers alt+s
    tool_pid=
    for _ in $(seq 100); do
        tool_pid=$(pgrep -n -x "$expected" || true)
        [ -n "$tool_pid" ] && break
        sleep 0.1
    done
    [ -n "$tool_pid" ] || fail "$expected did not start within 10 s"
    kill "$tool_pid"
    ! xdotool search --onlyvisible --name '^Pelmora$' >/dev/null || fail "a message came with $expected"
    result="$expected started"
fi
exit_through_file_menu "$main" "$app_pid"
app_pid=
echo "System Info: $result"
