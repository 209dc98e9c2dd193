#!/usr/bin/env bash
# Starts the program under a bare X server and checks that its main window
# carries the application icon at exactly the sizes given, in pixels.
# usage: window_icon.sh PROGRAM SIZE...
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PROGRAM SIZE..." >&2; exit 2; }
program=$1
shift
expected=$(printf '%s\n' "$@" | sort -n | sed 's/.*/&x&/' | tr '\n' ' ')
source "$(dirname "$0")/xvfb-session.sh"
main_caption=$(design main_caption)
start_xvfb

"$program" &
app_pid=$!
window=$(find_window "$main_caption")
sizes=$(xprop -len 4000000 -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -dc '0-9x\n' | sort -n | tr '\n' ' ')
[[ "$sizes" == "$expected" ]] || { echo "the window icon has sizes '$sizes', not '$expected'" >&2; exit 1; }
exit_through_file_menu "$window" "$app_pid"
app_pid=
echo "window icon at $sizes"
