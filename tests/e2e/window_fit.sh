#!/usr/bin/env bash
# Starts the real program on a 1366 x 768 screen under the openbox window
# manager, with a 32 px panel that holds a strut, at the desktop fonts that
# desktops ship (9, 10, 11 and 12 pt through qt6ct), each on a desktop of its
# own. At each, both windows' frames must lie within the work area, and Tab
# must reach every control of each, each wholly within what its window shows
# (focus_walk.py, through the accessibility bus); then File > exit ends it.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/xvfb-session.sh"
main_caption=$(design main_caption)
application_title=$(design application_title)
application_version=$(design application_version)
main_taking_focus=$(design main_taking_focus)
about_taking_focus=$(design about_taking_focus)

desktop=$(mktemp -d)
cleanup() {
    stop_session
    kill ${DBUS_SESSION_BUS_PID:-} 2>/dev/null || true
    rm -rf "$desktop"
}
trap cleanup EXIT
export HOME=$desktop XDG_CONFIG_HOME=$desktop/config XDG_RUNTIME_DIR=$desktop/runtime
export QT_QPA_PLATFORMTHEME=qt6ct QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Waits up to five seconds for window $1's frame to lie within the work area,
# the window being fitted again once its frame is known; prints both.
frame_within_work_area() {
    read -r area_x area_y area_width area_height < <(work_area)
    if wait_until -t 5 framed_within_work_area "$1"; then
        echo "inner $size, framed ${width}x$height at $x,$y in ${area_width}x$area_height at $area_x,$area_y"
        return 0
    fi
    echo "the frame ${width}x$height at $x,$y is not within the work area ${area_width}x$area_height at $area_x,$area_y" >&2
    return 1
}

framed_within_work_area() {
    read -r left right top bottom < <(frame_extents "$1")
    size=$(window_size "$1")
    width=$((${size%x*} + left + right))
    height=$((${size#*x} + top + bottom))
    IFS=, read -r x y < <(window_place "$1")
    x=$((x - left))
    y=$((y - top))
    [ "$x" -ge "$area_x" ] && [ "$y" -ge "$area_y" ] &&
        [ $((x + width)) -le $((area_x + area_width)) ] &&
        [ $((y + height)) -le $((area_y + area_height)) ]
}

for points in 9 10 11 12; do
    echo "== DejaVu Sans $points pt"
    printf '[Fonts]\ngeneral="DejaVu Sans,%s,-1,5,50,0,0,0,0,0"\n' "$points" \
        >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
    start_xvfb 1366x768
    eval "$(dbus-launch --sh-syntax)"
    start_window_manager
    start_panel 32

    "$program" &
    app_pid=$!
    main=$(find_window "$main_caption")
    fitted=$(frame_within_work_area "$main")
    echo "main window: $fitted"
    # shellcheck disable=SC2046 # the work area is four numbers
    /usr/bin/python3 "$here/focus_walk.py" "$main_caption" "$main_taking_focus" $(work_area)
    echo "Tab reached all $main_taking_focus controls, each wholly shown"

    xdotool mousemove --window "$main" 62 10 click 1
    about=$(find_window "About $application_title")
    fitted=$(frame_within_work_area "$about")
    echo "About window: $fitted"
    # shellcheck disable=SC2046
    /usr/bin/python3 "$here/focus_walk.py" "About $application_title, Version $application_version" \
        "$about_taking_focus" $(work_area)
    echo "Tab reached both buttons, each wholly shown"

    exit_through_file_menu "$main" "$app_pid"
    app_pid=
    stop_session
    kill "$DBUS_SESSION_BUS_PID"
    # shellcheck disable=SC2034 # stop_session reads them
    panel_pid='' wm_pid='' DBUS_SESSION_BUS_PID=''
done
