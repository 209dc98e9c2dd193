#!/usr/bin/env bash
# Starts the real program under a bare X server, finds the main window by its
# caption, checks its outer size, and ends the program through File > exit.
set -euo pipefail
program=$1
source "$(dirname "$0")/xvfb-session.sh"
start_xvfb

"$program" &
app_pid=$!
window=$(find_window "Pelmora everything you need to know made by Dravik")

size=$(window_size "$window")
[ "$size" = "724x519" ] || { echo "main window is $size, not 724x519" >&2; exit 1; }

exit_through_file_menu "$window" "$app_pid"
app_pid=
echo "main window 724x519; File > exit ended the program"
