#!/usr/bin/env bash
# Remakes the README's screenshots of the Windows build: the program folder
# that scripts/windows.sh gathers, run under Wine with the openbox window
# manager on an X server, in Wine's own dialog font, Tahoma (from fonts-wine).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/windows.sh >/dev/null
title=$(sed -n 's/^PELMORA_TITLE:STRING=//p' build/windows-gui/CMakeCache.txt)
program="$PWD/build/windows-gui/program/$title/pelmora.exe"
source tests/e2e/xvfb-session.sh
source tests/windows/wine-session.sh
trap 'stop_wine; stop_session' EXIT

start_xvfb
start_window_manager
start_wine
wine "$(winepath -w "$program")" &
app_pid=$!
main=$(find_window_within "Pelmora everything you need to know made by Dravik" 60)
xdotool windowactivate --sync "$main"
sleep 1
# Both verdicts, as in the Linux screenshots: from "add", Tab to "check" and
# press it, then Tab on to the list and pick its last entry.
xdotool key --delay 50 Tab Tab Tab Tab Tab Return
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab Tab End Return
sleep 0.5
read -r mx my mw mh < <(framed_geometry "$main")
import -window root -crop "${mw}x${mh}+${mx}+${my}" +repage docs/windows-main-window.png
echo "wrote docs/windows-main-window.png"

# About, from the menu bar by keyboard, over the main window.
xdotool key alt
sleep 0.3
xdotool key --delay 50 Right Return
about=$(find_window_within "About $title" 30)
xdotool mousemove 1023 767
sleep 1
read -r ax ay aw ah < <(framed_geometry "$about")
right=$(( (ax + aw > mx + mw) ? ax + aw : mx + mw ))
bottom=$(( (ay + ah > my + mh) ? ay + ah : my + mh ))
import -window root -crop "$((right - mx))x$((bottom - my))+${mx}+${my}" +repage \
    docs/windows-about-window.png
echo "wrote docs/windows-about-window.png"

# File > exit, by keyboard, ends it with both windows.
xdotool windowactivate --sync "$main"
xdotool key alt
sleep 0.3
xdotool key --delay 300 Return Return
wait_for_exit "$app_pid" || { echo "File > exit did not end the program" >&2; exit 1; }
wait "$app_pid"
app_pid=
