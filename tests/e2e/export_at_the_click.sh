#!/usr/bin/env bash
# Starts the real program under a bare X server with no export file, then writes
# and removes the export the build names while it runs: each Alt+S on the About
# window reads it afresh, so the message comes, then the helper program named
# by the export starts, then the message comes again.
set -euo pipefail
program=$1
export_file=$2
helper=$3
source "$(dirname "$0")/xvfb-session.sh"
main_caption=$(design main_caption)
application_title=$(design application_title)
start_xvfb

work=$(mktemp -d)
trap 'stop_session; rm -rf "$work"; rm -f "$export_file"' EXIT
tool="$work/msinfo helper"
cp "$helper" "$tool"
mkdir -p "$(dirname "$export_file")"
rm -f "$export_file"

# With no window manager nobody gives the About window the focus back after a
# message box: a click on it does.
about_has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$about" ]
}

press_alt_s() {
    xdotool mousemove --window "$about" 20 20 click 1
    wait_until -t 5 about_has_focus || { echo "the click gave the About window no focus" >&2; exit 1; }
    xdotool key --clearmodifiers alt+s
}

# Alt+S, then OK on the one message box that must come.
expect_message() {
    press_alt_s
    find_window "$application_title" >/dev/null || { echo "$1: no message" >&2; exit 1; }
    xdotool key Return
    wait_until -t 5 no_window_captioned "$application_title" \
        || { echo "$1: OK did not close the message" >&2; exit 1; }
}

"$program" &
app_pid=$!
main=$(find_window "$main_caption")
xdotool mousemove --window "$main" 62 10 click 1
about=$(find_window "About $application_title")

expect_message "before the export is written"

printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"PATH"="%s"\n' \
    "$tool" >"$export_file"
press_alt_s
wait_until test -e "$tool.ran" \
    || { echo "the export written after the start was not read" >&2; exit 1; }
! xdotool search --onlyvisible --name "^$application_title\$" >/dev/null \
    || { echo "a message came although the tool started" >&2; exit 1; }

rm -f "$export_file" "$tool.ran"
expect_message "after the export is removed"
# The message came after the start was given up, and a started tool runs
# until it has left its mark: no process runs it and it left none, at once.
for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/exe" 2>/dev/null)" != "$tool" ] ||
        { echo "the tool runs with no export" >&2; exit 1; }
done
[ ! -e "$tool.ran" ] || { echo "the tool started with no export" >&2; exit 1; }

exit_through_file_menu "$main" "$app_pid"
app_pid=
echo "no export: message; export written: the tool started; export removed: message"
