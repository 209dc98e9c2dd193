#!/usr/bin/env bash
# Runs one QTest program as a Wayland client of a compositor of its own:
# weston's headless backend, drawing in software, on an output of
# PELMORA_WAYLAND_SCREEN pixels (WIDTHxHEIGHT, 1366x768 by default) at scale
# PELMORA_WAYLAND_SCALE (a whole number, 1 by default). Weston draws no title
# bars for Wayland clients, so Qt draws its own, as under GNOME.
#
# weston-test.sh PROGRAM [ARGUMENT]...
set -euo pipefail
source "$(dirname "$0")/../support/wait.sh"
screen=${PELMORA_WAYLAND_SCREEN:-1366x768}
work=$(mktemp -d)
weston_pid=
cleanup() {
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
    [ -z "$weston_pid" ] || wait "$weston_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --socket=wayland-test --use-pixman --idle-time=0 \
    --width="${screen%x*}" --height="${screen#*x}" --scale="${PELMORA_WAYLAND_SCALE:-1}" \
    --log="$work/weston.log" &
weston_pid=$!
# True once weston listens; a weston that died ends the run.
weston_listens() {
    kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log" >&2; exit 1; }
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ]
}
wait_until weston_listens || { echo "weston did not start" >&2; exit 1; }
unset DISPLAY
export WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
"$@"
