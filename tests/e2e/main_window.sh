#!/usr/bin/env bash
# Starts the real program under an X server with a window manager, finds the
# main window by its caption, checks that its size keeps the design's
# proportions and that, framed, it fits a 1366 x 768 screen with a panel, and
# ends the program through File > exit.
set -euo pipefail
program=$1
source "$(dirname "$0")/xvfb-session.sh"
main_caption=$(design main_caption)
main_width_twips=$(design main_width_twips)
main_height_twips=$(design main_height_twips)
start_xvfb
start_window_manager

"$program" &
app_pid=$!
window=$(find_window "$main_caption")

size=$(window_size "$window")
width=${size%x*}
height=${size#*x}
# The default font sets one scale for the layout's width and height in twips.
expected_height=$(on_scale "$main_height_twips" "$width" "$main_width_twips")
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
