#!/usr/bin/env bash
# Starts the real program under a bare X server, opens the About window from
# the menu, checks its size and place on the main window's scale, presses Alt+S and, with no export file
# installed, answers the one message; then File > exit ends everything.
set -euo pipefail
program=$1
export_file=${2:-/etc/pelmora/hklm.reg}
source "$(dirname "$0")/xvfb-session.sh"
main_caption=$(design main_caption)
application_title=$(design application_title)
main_width_twips=$(design main_width_twips)
about_width_twips=$(design about_width_twips)
about_height_twips=$(design about_height_twips)
about_left_twips=$(design about_left_twips)
about_top_twips=$(design about_top_twips)
start_xvfb

"$program" &
app_pid=$!
main=$(find_window "$main_caption")
xdotool mousemove --window "$main" 62 10 click 1
about=$(find_window "About $application_title")

# One scale for both windows and every position: the main window's width sets it.
main_width=$(window_size "$main")
main_width=${main_width%x*}
scaled() { on_scale "$1" "$main_width" "$main_width_twips"; }
expected_size="$(scaled "$about_width_twips")x$(scaled "$about_height_twips")"
expected_place="$(scaled "$about_left_twips"),$(scaled "$about_top_twips")"
size=$(window_size "$about")
place=$(window_place "$about")
about_equal "${size%x*}" "${expected_size%x*}" && about_equal "${size#*x}" "${expected_size#*x}" \
    || { echo "About window is $size, not $expected_size" >&2; exit 1; }
about_equal "${place%,*}" "${expected_place%,*}" && about_equal "${place#*,}" "${expected_place#*,}" \
    || { echo "About window is at $place, not $expected_place" >&2; exit 1; }

if [ ! -e "$export_file" ]; then
    xdotool key --clearmodifiers alt+s
    find_window "$application_title" >/dev/null
    count=$(xdotool search --onlyvisible --name "^$application_title\$" | wc -l)
    [ "$count" = 1 ] || { echo "$count message boxes, not one" >&2; exit 1; }
    xdotool key Return
    wait_until -t 5 no_window_captioned "$application_title" \
        || { echo "OK did not close the message" >&2; exit 1; }
    find_window "About $application_title" >/dev/null
    echo "Alt+S brought the one message; OK closed it"
else
    echo "a export file is installed at $export_file: message not checked"
fi

exit_through_file_menu "$main" "$app_pid"
app_pid=
echo "About window $size at $place; File > exit closed both"
