#!/usr/bin/env bash
# Starts the real program under a bare X server, opens the About window from
# the menu, checks its size and place, presses Alt+S and, with no hive file
# installed, answers the one message; then File > exit ends everything.
set -euo pipefail
program=$1
hive=${2:-/etc/pelmora/hklm.reg}
source "$(dirname "$0")/xvfb-session.sh"
start_xvfb

"$program" &
app_pid=$!
main=$(find_window "Pelmora everything you need to know made by Dravik")
xdotool mousemove --window "$main" 62 10 click 1
about=$(find_window "About Pelmora")

size=$(window_size "$about")
[ "$size" = "382x237" ] || { echo "About window is $size, not 382x237" >&2; exit 1; }
place=$(window_place "$about")
[ "$place" = "156,129" ] || { echo "About window is at $place, not 156,129" >&2; exit 1; }

if [ ! -e "$hive" ]; then
    xdotool key --clearmodifiers alt+s
    find_window "Pelmora" >/dev/null
    count=$(xdotool search --onlyvisible --name '^Pelmora$' | wc -l)
    [ "$count" = 1 ] || { echo "$count message boxes, not one" >&2; exit 1; }
    xdotool key Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^Pelmora$' >/dev/null || break
        sleep 0.1
    done
    ! xdotool search --onlyvisible --name '^Pelmora$' >/dev/null \
        || { echo "OK did not close the message" >&2; exit 1; }
    find_window "About Pelmora" >/dev/null
    echo "Alt+S brought the one message; OK closed it"
else
    echo "a hive file is installed at $hive: message not checked"
fi

exit_through_file_menu "$main" "$app_pid"
app_pid=
echo "About window 382x237 at 156,129; File > exit closed both"
