#!/usr/bin/env bash
# Starts the real program on X11 (a bare X server) and under Wayland (sway,
# headless, tests/wayland/sway-test.sh) on a 1366 x 768 screen at the desktop
# fonts 9, 10 and 12 pt (qt6ct). Under sway the main window reports the
# desktop entry's name as its app_id; the menu bar's keys, typed with wtype
# (F10, Right, Return), open the About window; each window lies on the output
# with its title bar, and a window that fits takes the size it takes on X11.
# In a GNOME session with an X server beside the compositor, the window goes
# to X11.
#
# window_on_sway.sh PROGRAM APP_ID
set -euo pipefail
mode=${1:-}
case "$mode" in
    --in-sway | --in-sway-as-gnome) shift ;;
    *) mode= ;;
esac
program=$1
app_id=$2
here=$(dirname "$0")
source "$here/../e2e/xvfb-session.sh"
# Read once, outside sway; its runs inside have them from the environment.
if [ -z "$mode" ]; then
    main_caption=$(design main_caption)
    about_caption="About $(design application_title)"
    export main_caption about_caption
fi

# Inside sway: waits up to ten seconds for the window captioned $1 and prints
# its app_id, size, the corners of its frame with the title bar, and the
# title bar's height.
sway_view() {
    sway_found=$(python3 - "$(swaymsg -t get_tree -r)" "$1" <<'PY'
import json, sys
def views(node):
    if node.get("app_id") is not None:
        yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)
found = [v for v in views(json.loads(sys.argv[1])) if v.get("name") == sys.argv[2]]
if not found:
    sys.exit(1)
v = found[0]
r, d, w = v["rect"], v["deco_rect"], v["window_rect"]
print(v["app_id"], "%dx%d" % (w["width"], w["height"]), r["x"], r["y"] - d["height"],
      r["x"] + r["width"], r["y"] + r["height"], d["height"])
PY
)
}

sway_window() {
    wait_until sway_view "$1" || { echo "no window captioned '$1' under sway" >&2; return 1; }
    echo "$sway_found"
}

if [ "$mode" = --in-sway ]; then
    "$program" >/dev/null 2>&1 &
    pid=$!
    sway_window "$main_caption"
    # A keyboard that comes after the window gets its focus a moment later.
    wtype -s 1000 -k F10 -s 100 -k Right -s 100 -k Return
    sway_window "$about_caption"
    kill "$pid"
    exit 0
fi
if [ "$mode" = --in-sway-as-gnome ]; then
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

desktop=$(mktemp -d)
chmod 755 "$desktop"
cleanup() {
    stop_session
    rm -rf "$desktop"
}
trap cleanup EXIT
export QT_QPA_PLATFORMTHEME=qt6ct

status=0
# Checks the window $1 of the line $2 (sway_window's) against the desktop
# entry's app_id, the output, and its size on X11, $3.
check() {
    local id size left top right bottom title
    read -r id size left top right bottom title <<<"$2"
    echo "  $1: X11 $3; sway $size, title bar $title px, from $left,$top to $right,$bottom, app_id $id"
    if [ "$id" != "$app_id" ]; then
        echo "  the app_id is $id, not the desktop entry's $app_id" >&2
        status=1
    fi
    if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ "$right" -gt 1366 ] || [ "$bottom" -gt 768 ]; then
        echo "  the window or its title bar lies off the 1366 x 768 output" >&2
        status=1
    fi
    # The X11 windows have no frame here: where one fits with room for a
    # panel and a title bar, it fits under sway too, at the same size.
    if [ "${3#*x}" -le $((768 - 44 - 33)) ] && [ "$size" != "$3" ]; then
        echo "  the window is $size under Wayland, $3 on X11 at the same font" >&2
        status=1
    fi
}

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
    main=$(find_window "$main_caption")
    x11_main=$(window_size "$main")
    xdotool mousemove --window "$main" 62 10 click 1
    x11_about=$(window_size "$(find_window "$about_caption")")
    stop_session

    echo "$points pt:"
    lines=$(PELMORA_WAYLAND_SCREEN=1366x768 bash "$here/sway-test.sh" \
        bash "$0" --in-sway "$program" "$app_id") || { status=1; continue; }
    check "main window" "$(sed -n 1p <<<"$lines")" "$x11_main"
    check "About window" "$(sed -n 2p <<<"$lines")" "$x11_about"
done

start_xvfb 1366x768
gnome=$(PELMORA_WAYLAND_SCREEN=1366x768 bash "$here/sway-test.sh" \
    env DISPLAY="$DISPLAY" bash "$0" --in-sway-as-gnome "$program" "$DISPLAY") || status=1
echo "${gnome:-under GNOME: the window did not show on X11}"
exit "$status"
