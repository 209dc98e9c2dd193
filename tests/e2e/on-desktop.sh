#!/usr/bin/env bash
# Runs a program on a desktop of its own: Xvfb with a screen of
# PELMORA_DESKTOP_SCREEN pixels (WIDTHxHEIGHT, 2560x1600 by default, room for
# both windows at 12 pt and scale 1.5) and openbox. The exit code is the
# program's.
#
# on-desktop.sh PROGRAM [ARGUMENT]...
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
start_xvfb "${PELMORA_DESKTOP_SCREEN:-2560x1600}"
start_window_manager
status=0
"$@" || status=$?
exit "$status"
