# shellcheck shell=bash
# Sourced by the end-to-end tests: starts a bare X server (no window manager,
# so windows have no frame, unless start_window_manager adds one) on a free
# display and stops it on exit.
source "$(dirname "${BASH_SOURCE[0]}")/../support/wait.sh"

# Prints the design's value $1, which the build writes from its tables into
# the file ctest names in PELMORA_DESIGN.
design() {
    [ -r "${PELMORA_DESIGN:-}" ] || {
        echo "PELMORA_DESIGN names no file: set it to the build's tests/design-values.txt" >&2
        return 1
    }
    grep -q "^$1=" "$PELMORA_DESIGN" || { echo "no $1 in $PELMORA_DESIGN" >&2; return 1; }
    sed -n "s/^$1=//p" "$PELMORA_DESIGN"
}

stop_session() {
    # Each kill may find its process gone already; that must not stop the rest.
    kill ${app_pid:-} ${wm_pid:-} ${panel_pid:-} 2>/dev/null || true
    stop_xvfb
}

# Ends the X server and waits until it is gone, so that the next session
# never starts while this one still holds its display.
stop_xvfb() {
    [ -n "${xvfb_pid:-}" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || return 0
    wait_for_exit "$xvfb_pid" || kill -KILL "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}

# A display is taken by its lock file, made atomically before the server
# listens and removed only after its sockets are closed, so sessions started
# side by side never share a number. (With -displayfd the server makes no
# lock file.) The screen is $1 pixels, WIDTHxHEIGHT, 1024x768 by default.
start_xvfb() {
    local number screen=${1:-1024x768}
    # A script with a cleanup of its own calls stop_session there.
    [ -n "$(trap -p EXIT)" ] || trap 'stop_session' EXIT
    for number in $(seq 10 99); do
        [ -e "/tmp/.X$number-lock" ] && continue
        # -noreset: by default the server resets whenever its last client
        # leaves, and refuses whoever connects meanwhile, such as the program
        # right after holds_display.
        Xvfb ":$number" -screen 0 "${screen}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb_pid=$!
        if holds_display "$number"; then
            export DISPLAY=":$number"
            export QT_QPA_PLATFORM=xcb
            return 0
        fi
        stop_xvfb
    done
    echo "Xvfb did not start" >&2
    exit 1
}

# Waits up to ten seconds until the server just started holds display $1's
# lock and answers there; false when it ends first (another server took $1).
holds_display() {
    wait_until display_settled "$1" && display_answers "$1"
}

display_answers() {
    kill -0 "$xvfb_pid" 2>/dev/null &&
        [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$1-lock")" = "$xvfb_pid" ] &&
        xdpyinfo -display ":$1" >/dev/null 2>&1
}

display_settled() {
    ! kill -0 "$xvfb_pid" 2>/dev/null || display_answers "$1"
}

# Waits up to ten seconds, or $2 seconds, for a window whose caption is
# exactly $1; prints its id.
find_window() {
    found_window=
    wait_until -t "${2:-10}" window_shown "$1" ||
        { echo "no window captioned '$1' within ${2:-10} s" >&2; return 1; }
    echo "$found_window"
}

no_window_captioned() {
    ! window_shown "$1"
}

window_shown() {
    found_window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$found_window" ]
}

# Prints a window's size as WIDTHxHEIGHT.
window_size() {
    xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}'
}

# Waits up to ten seconds for process $1 to end.
wait_for_exit() {
    wait_until process_gone "$1"
}

process_gone() {
    ! kill -0 "$1" 2>/dev/null
}

# Prints a window's place on the screen as X,Y.
window_place() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x "," y}'
}

# The number of windows of process $1 that show.
visible_windows() {
    xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l
}

# True once process $1 shows more than $2 windows.
more_windows_than() {
    [ "$(visible_windows "$1")" -gt "$2" ]
}

# Clicks File > exit in main window $1 and waits for process $2 to end.
exit_through_file_menu() {
    local shown
    shown=$(visible_windows "$2")
    xdotool mousemove --window "$1" 18 10 click 1
    # The menu is a window of its own; its item is clicked once it shows.
    wait_until -t 5 more_windows_than "$2" "$shown" || { echo "the File menu did not open" >&2; return 1; }
    xdotool mousemove --window "$1" 30 36 click 1
    wait_for_exit "$2" || { echo "File > exit did not end the program" >&2; return 1; }
    wait "$2"
}

# Starts openbox on the display and waits until it has taken charge.
start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    wait_until window_manager_in_charge || { echo "openbox did not start" >&2; return 1; }
}

window_manager_in_charge() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts a panel $1 pixels high along the bottom of the screen that reserves
# its strip, as a desktop's task bar does, and waits until the window manager
# has taken it out of the work area.
start_panel() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/panel.py" "$1" >/dev/null &
    panel_pid=$!
    wait_until strip_taken "$1" ||
        { echo "the window manager took no strip for the panel" >&2; return 1; }
}

strip_taken() {
    [ "$(work_area | cut -d' ' -f4)" = "$(($(screen_height) - $1))" ]
}

screen_height() {
    xdpyinfo | awk '/dimensions:/ {split($2, size, "x"); print size[2]}'
}

# Prints the work area of the first desktop as X Y WIDTH HEIGHT.
work_area() {
    xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.* = //p' | cut -d, -f1-4 | tr -d ,
}

# Waits up to five seconds for the window manager's frame around window $1;
# prints its left, right, top and bottom widths.
frame_extents() {
    found_extents=
    wait_until -t 5 framed "$1" || { echo "window $1 got no frame" >&2; return 1; }
    echo "$found_extents"
}

framed() {
    found_extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
    [ -n "$found_extents" ]
}

# Prints the screen rectangle of window $1 with its frame as X Y WIDTH HEIGHT.
framed_geometry() {
    local left right top bottom x y size
    read -r left right top bottom < <(frame_extents "$1")
    size=$(window_size "$1")
    IFS=, read -r x y < <(window_place "$1")
    echo "$((x - left)) $((y - top)) $((${size%x*} + left + right)) $((${size#*x} + top + bottom))"
}

# Prints round(TWIPS * WIDTH / DESIGN_TWIPS): a length in twips on the scale
# that a window DESIGN_TWIPS twips wide shown WIDTH pixels wide sets.
on_scale() {
    awk -v twips="$1" -v width="$2" -v design="$3" 'BEGIN { printf "%d", twips * width / design + 0.5 }'
}

# True when $1 and $2 differ by at most one pixel (each length is rounded on its own).
about_equal() {
    [ $(( $1 - $2 )) -le 1 ] && [ $(( $2 - $1 )) -le 1 ]
}
