#!/usr/bin/env bash
# Runs one QTest program on an X server of its own, WIDTHxHEIGHT pixels,
# under the openbox window manager, which frames the windows and rounds a
# resizable window's size to the steps Qt asks for.
#
# under-window-manager.sh WIDTHxHEIGHT PROGRAM [ARGUMENT]...
set -euo pipefail
screen=$1
shift
source "$(dirname "$0")/xvfb-session.sh"
start_xvfb "$screen"
start_window_manager
status=0
"$@" || status=$?
stop_session
exit "$status"
