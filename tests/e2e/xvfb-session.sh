# Sourced by the end-to-end tests: starts a bare X server (no window manager,
# so windows have no frame) on a free display and stops it on exit.
start_xvfb() {
    local display_fd_file
    display_fd_file=$(mktemp)
    Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$display_fd_file" 2>/dev/null &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null; [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null' EXIT
    for _ in $(seq 100); do
        [ -s "$display_fd_file" ] && break
        sleep 0.1
    done
    [ -s "$display_fd_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$display_fd_file")"
    export QT_QPA_PLATFORM=xcb
    rm -f "$display_fd_file"
}

# Waits up to ten seconds for a window whose caption is exactly $1; prints its id.
find_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window captioned '$1'" >&2
    return 1
}

# Prints a window's size as WIDTHxHEIGHT.
window_size() {
    xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}'
}

# Waits up to ten seconds for process $1 to end.
wait_for_exit() {
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Prints a window's place on the screen as X,Y.
window_place() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x "," y}'
}

# Clicks File > exit in main window $1 and waits for process $2 to end.
exit_through_file_menu() {
    xdotool mousemove --window "$1" 18 10 click 1
    sleep 0.5
    xdotool mousemove --window "$1" 30 36 click 1
    wait_for_exit "$2" || { echo "File > exit did not end the program" >&2; return 1; }
    wait "$2"
}
