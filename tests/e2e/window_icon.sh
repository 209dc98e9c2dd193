#!/usr/bin/env bash
# Starts the program under a bare X server and checks that its main window
# carries the application icon at exactly the sizes given, in pixels, and,
# with PELMORA_DESKTOP_ENTRY naming a desktop entry, that the window's class
# is the entry's StartupWMClass, by which desktops link the two.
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
if [ -n "${PELMORA_DESKTOP_ENTRY:-}" ]; then
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
    entry_class=$(sed -n 's/^StartupWMClass=//p' "$PELMORA_DESKTOP_ENTRY")
    [ -n "$class" ] && [ "$class" = "$entry_class" ] ||
        { echo "the window's class is '$class', the desktop entry's StartupWMClass '$entry_class'" >&2; exit 1; }
    echo "window class $class, as the desktop entry's StartupWMClass"
fi
exit_through_file_menu "$window" "$app_pid"
app_pid=
echo "window icon at $sizes"
