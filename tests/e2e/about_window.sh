#!/usr/bin/env bash
# Starts the real program under a bare X server, opens the About window from
# the menu, checks its size and place on the main window's scale, presses Alt+S and, with no export file
# installed, answers the one message; then File > exit ends everything.
set -euo pipefail
program=$1
export_file=${2:-/etc/pelmora/hklm.reg}
source "$(dirname "$0")/xvfb-session.sh"
start_xvfb

"$program" &
app_pid=$!
main=$(find_window "Pelmora everything you need to know made by Dravik")
xdotool mousemove --window "$main" 62 10 click 1
about=$(find_window "About Pelmora")

# One scale for both windows and every position: the main window's width sets it.
main_width=$(window_size "$main")
main_width=${main_width%x*}
expected_size="$(on_scale 5730 "$main_width" 10860)x$(on_scale 3555 "$main_width" 10860)"
expected_place="$(on_scale 2340 "$main_width" 10860),$(on_scale 1935 "$main_width" 10860)"
size=$(window_size "$about")
place=$(window_place "$about")
about_equal "${size%x*}" "${expected_size%x*}" && about_equal "${size#*x}" "${expected_size#*x}" \
    || { echo "About window is $size, not $expected_size" >&2; exit 1; }
about_equal "${place%,*}" "${expected_place%,*}" && about_equal "${place#*,}" "${expected_place#*,}" \
    || { echo "About window is at $place, not $expected_place" >&2; exit 1; }

if [ ! -e "$export_file" ]; then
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
    echo "a export file is installed at $export_file: message not checked"
fi

exit_through_file_menu "$main" "$app_pid"
app_pid=
echo "About window $size at $place; File > exit closed both"
