#!/usr/bin/env bash
# Starts the program under a bare X server and checks that its main window
# carries the application icon at every size it ships.
set -euo pipefail
program=$1
source "$(dirname "$0")/xvfb-session.sh"
start_xvfb

"$program" &
app_pid=$!
window=$(find_window "Pelmora everything you need to know made by Dravik")
sizes=$(xprop -len 4000000 -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -dc '0-9x\n' | sort -n | tr '\n' ' ')
for size in 48x48 64x64 128x128 256x256; do
    [[ " $sizes" == *" $size "* ]] || { echo "the window icon has sizes '$sizes', not $size" >&2; exit 1; }
done
exit_through_file_menu "$window" "$app_pid"
app_pid=
echo "window icon at $sizes"
