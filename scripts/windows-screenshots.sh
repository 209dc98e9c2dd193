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
source scripts/screenshot-steps.sh
trap 'stop_wine; stop_session' EXIT

start_xvfb
start_window_manager
start_wine
wine "$(winepath -w "$program")" &
app_pid=$!
main=$(find_window_within "Pelmora everything you need to know made by Dravik" 60)
xdotool windowactivate --sync "$main"
shoot_main_window "$main" docs/windows-main-window.png

# About, from the menu bar by keyboard, over the main window.
xdotool key alt
sleep 0.3
xdotool key --delay 50 Right Return
about=$(find_window_within "About $title" 30)
shoot_about_window "$about" docs/windows-about-window.png

# File > exit, by keyboard, ends it with both windows.
xdotool windowactivate --sync "$main"
xdotool key alt
sleep 0.3
xdotool key --delay 300 Return Return
wait_for_exit "$app_pid" || { echo "File > exit did not end the program" >&2; exit 1; }
wait "$app_pid"
app_pid=
