#!/usr/bin/env bash
# Starts the real program under an X server with a window manager, finds the
# main window by its caption, checks that its size keeps the design's
# proportions and that, framed, it fits a 1366 x 768 screen with a panel, and
# ends the program through File > exit.
set -euo pipefail
program=$1
source "$(dirname "$0")/xvfb-session.sh"
start_xvfb
start_window_manager

"$program" &
app_pid=$!
window=$(find_window "Pelmora everything you need to know made by Dravik")

size=$(window_size "$window")
width=${size%x*}
height=${size#*x}
# The layout is 10860 x 7785 twips; the default font sets one scale for both.
expected_height=$(on_scale 7785 "$width" 10860)
about_equal "$height" "$expected_height" \
    || { echo "main window is $size: $height high, not $expected_height on its width's scale" >&2; exit 1; }

read -r left right top bottom < <(frame_extents "$window")
outer_height=$((height + top + bottom))
outer_width=$((width + left + right))
[ "$outer_height" -le 700 ] || { echo "framed main window is $outer_height px high, more than 700" >&2; exit 1; }
[ "$outer_width" -le 1366 ] || { echo "framed main window is $outer_width px wide, more than 1366" >&2; exit 1; }

exit_through_file_menu "$window" "$app_pid"
app_pid=
echo "main window ${size}, framed ${outer_width}x${outer_height}; File > exit ended the program"
