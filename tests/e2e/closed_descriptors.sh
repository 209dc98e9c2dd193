#!/usr/bin/env bash
# Starts the real program with its standard input, output and error closed:
# each must be open on /dev/null, and its connection to the X server must be
# none of them. Without a display, or for --version, it still ends as it would
# with them open.
set -euo pipefail
program=$1
source "$(dirname "$0")/xvfb-session.sh"
main_caption=$(design main_caption)
start_xvfb
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$program" <&- >&- 2>&- &
app_pid=$!
window=$(find_window "$main_caption")
for descriptor in 0 1 2; do
    target=$(readlink "/proc/$app_pid/fd/$descriptor" || echo "closed")
    [ "$target" = /dev/null ] || fail "descriptor $descriptor is $target, not /dev/null"
done
sockets=$(find "/proc/$app_pid/fd" -lname 'socket:*' -printf '%f ' | sort -n)
[ -n "$sockets" ] || fail "no socket open: where is the X connection?"
for descriptor in $sockets; do
    [ "$descriptor" -gt 2 ] || fail "a socket is descriptor $descriptor"
done
echo "standard descriptors on /dev/null; sockets on $sockets"
exit_through_file_menu "$window" "$app_pid"
app_pid=

status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" <&- >&- 2>&- || status=$?
[ "$status" = 1 ] || fail "with no display and no standard descriptors, exit code $status, not 1"
status=0
"$program" --version >&- 2>&- || status=$?
[ "$status" = 0 ] || fail "--version with no standard output: exit code $status, not 0"

[ "$failures" = 0 ] || exit 1
echo "no display: exit 1; --version: exit 0"
