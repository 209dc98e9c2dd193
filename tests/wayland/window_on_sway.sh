#!/usr/bin/env bash
# Starts the real program on X11 (a bare X server) and under Wayland (sway,
# headless, tests/wayland/sway-test.sh) on a 1366 x 768 screen at the desktop
# fonts 9, 10 and 12 pt (qt6ct). Under sway the window reports the desktop
# entry's name as its app_id, its title bar and the whole window lie on the
# output, and a window that fits takes the size it takes on X11. In a GNOME
# session with an X server beside the compositor, the window goes to X11.
#
# window_on_sway.sh PROGRAM APP_ID
set -euo pipefail
in_sway=false
if [ "$1" = "--in-sway" ]; then
    in_sway=true
    shift
fi
program=$1
app_id=$2
here=$(dirname "$0")
source "$here/../e2e/xvfb-session.sh"
main_caption="Pelmora everything you need to know made by Dravik"
desktop=$(mktemp -d)
chmod 755 "$desktop"
cleanup() {
    stop_session
    rm -rf "$desktop"
}
trap cleanup EXIT
export QT_QPA_PLATFORMTHEME=qt6ct

# Run inside sway: the main window's app_id, size, and place with its title bar.
if $in_sway; then
    "$program" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        tree=$(swaymsg -t get_tree -r)
        python3 - "$tree" <<'PY' && break
import json, sys
def views(node):
    if node.get("app_id") is not None:
        yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)
found = [v for v in views(json.loads(sys.argv[1])) if v.get("name", "").startswith("Pelmora")]
if not found:
    sys.exit(1)
v = found[0]
r, d, w = v["rect"], v["deco_rect"], v["window_rect"]
print(v["app_id"], "%dx%d" % (w["width"], w["height"]), r["x"], r["y"] - d["height"],
      r["x"] + r["width"], r["y"] + r["height"], d["height"])
PY
        sleep 0.1
    done
    kill "$pid"
    exit 0
fi
# Run inside sway as under GNOME, with the X server given in place of the
# app_id: which platform the window is on.
if [ "${in_sway_as_gnome:-}" = yes ]; then
    display=$app_id
    env -u QT_QPA_PLATFORM XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland DISPLAY="$display" \
        "$program" >/dev/null 2>&1 &
    pid=$!
    find_window "$main_caption" >/dev/null
    swaymsg -t get_tree -r | grep -q '"app_id"' && { echo "the window is on Wayland" >&2; exit 1; }
    echo "under GNOME, on X11"
    kill "$pid"
    exit 0
fi

status=0
for points in 9 10 12; do
    mkdir -p "$desktop/$points/qt6ct"
    printf '[Fonts]\ngeneral="DejaVu Sans,%s,-1,5,50,0,0,0,0,0"\n' "$points" \
        >"$desktop/$points/qt6ct/qt6ct.conf"
    chmod -R a+rX "$desktop/$points"
    export XDG_CONFIG_HOME=$desktop/$points

    start_xvfb 1366x768
    "$program" >/dev/null 2>&1 &
    # shellcheck disable=SC2034 # stop_session ends it
    app_pid=$!
    x11_size=$(window_size "$(find_window "$main_caption")")
    stop_session

    read -r id size left top right bottom title < <(PELMORA_WAYLAND_SCREEN=1366x768 \
        bash "$here/sway-test.sh" bash "$0" --in-sway "$program" "$app_id")
    echo "$points pt: X11 ${x11_size}; sway ${size}, title bar ${title} px, from $left,$top to $right,$bottom, app_id $id"
    if [ "$id" != "$app_id" ]; then
        echo "  the app_id is $id, not the desktop entry's $app_id" >&2
        status=1
    fi
    if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ "$right" -gt 1366 ] || [ "$bottom" -gt 768 ]; then
        echo "  the window or its title bar lies off the 1366 x 768 output" >&2
        status=1
    fi
    # The X11 window has no frame here: where it fits there with room for
    # a panel and a title bar, it fits under sway too, at the same size.
    if [ "${x11_size#*x}" -le $((768 - 44 - 33)) ] && [ "$size" != "$x11_size" ]; then
        echo "  the window is $size under Wayland, $x11_size on X11 at the same font" >&2
        status=1
    fi
done

start_xvfb 1366x768
gnome=$(PELMORA_WAYLAND_SCREEN=1366x768 bash "$here/sway-test.sh" \
    env in_sway_as_gnome=yes DISPLAY="$DISPLAY" bash "$0" "$program" "$DISPLAY") || status=1
echo "${gnome:-under GNOME: the window did not show on X11}"
exit "$status"
