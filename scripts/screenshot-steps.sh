# shellcheck shell=bash
# Sourced by the screenshot scripts, after tests/e2e/xvfb-session.sh: the
# steps the Linux and the Windows screenshots share.

# Gives both verdicts, the longest list one among them, by keyboard, then
# shoots the main window $1 with its frame into $2: from "add", Tab to
# "check" and press it, then Tab on to the list and pick its last entry.
shoot_main_window() {
    local main=$1 file=$2 width height
    sleep 1
    xdotool key --delay 50 Tab Tab Tab Tab Tab Return
    xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab Tab End Return
    sleep 0.5
    read -r main_x main_y width height < <(framed_geometry "$main")
    main_right=$((main_x + width))
    main_bottom=$((main_y + height))
    import -window root -crop "${width}x${height}+${main_x}+${main_y}" +repage "$file"
    echo "wrote $file"
}

# Shoots the About window $1 over the main window shot last into $2, with
# the pointer out of the way.
shoot_about_window() {
    local about=$1 file=$2 x y width height right bottom
    xdotool mousemove 1023 767
    sleep 1
    read -r x y width height < <(framed_geometry "$about")
    right=$(((x + width > main_right) ? x + width : main_right))
    bottom=$(((y + height > main_bottom) ? y + height : main_bottom))
    import -window root -crop "$((right - main_x))x$((bottom - main_y))+${main_x}+${main_y}" +repage \
        "$file"
    echo "wrote $file"
}
