#!/usr/bin/env bash
# Runs a program as a Wayland client of a compositor of its own: sway's
# headless backend, drawing in software, on an output of
# PELMORA_WAYLAND_SCREEN pixels (WIDTHxHEIGHT, 1366x768 by default) at scale
# PELMORA_WAYLAND_SCALE (1 by default). Sway draws the title bars, floats a
# window of fixed size and gives the new window the focus, which Qt takes as
# its activation. Sway refuses to run as root: as root, sway and the program
# run as the unprivileged user nobody (PELMORA_WAYLAND_USER names another).
# The program finds swaymsg's socket in SWAYSOCK.
#
# sway-test.sh PROGRAM [ARGUMENT]...
set -euo pipefail
source "$(dirname "$0")/../support/wait.sh"
screen=${PELMORA_WAYLAND_SCREEN:-1366x768}
scale=${PELMORA_WAYLAND_SCALE:-1}
work=$(mktemp -d)
chmod 755 "$work"
sway_pid=
cleanup() {
    [ -z "$sway_pid" ] || kill "$sway_pid" 2>/dev/null || true
    [ -z "$sway_pid" ] || wait "$sway_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    user=${PELMORA_WAYLAND_USER:-nobody}
    as_user=(setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --clear-groups)
fi
runtime=$work/runtime
mkdir -m 700 "$runtime"
[ ${#as_user[@]} -eq 0 ] || chown "$user:" "$runtime"
printf "output HEADLESS-1 mode %s scale %s\nxwayland disable\n" "$screen" "$scale" >"$work/config"

# The environment sway and the program share, and nothing of the caller's
# X server or desktop.
unset DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE
export HOME=$work XDG_RUNTIME_DIR=$runtime WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman
"${as_user[@]}" sway --config "$work/config" >"$work/sway.log" 2>&1 &
sway_pid=$!
# True once sway listens on both sockets; a sway that died ends the run.
sway_listens() {
    kill -0 "$sway_pid" 2>/dev/null || { cat "$work/sway.log" >&2; exit 1; }
    socket=$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*.sock' 2>/dev/null | head -n1)
    [ -n "$socket" ] && [ -S "$runtime/wayland-1" ]
}
wait_until sway_listens || { echo "sway did not start" >&2; cat "$work/sway.log" >&2; exit 1; }
export SWAYSOCK=$socket WAYLAND_DISPLAY=wayland-1 QT_QPA_PLATFORM=wayland
"${as_user[@]}" "$@"
