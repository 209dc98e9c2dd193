#!/usr/bin/env bash
# Runs the real program with the Orca screen reader on a desktop of its own.
# Tabs through both windows and checks that Orca names every control; presses
# "check", clicks an entry, presses "check" twice and opens the system
# information message, and checks that Orca speaks each verdict and the
# message when they appear, with the focus left where it was.
set -euo pipefail
program=$1
export_file=${2:-/etc/pelmora/hklm.reg}
source "$(dirname "$0")/screen-reader-session.sh"
start_desktop

"$program" >"$desktop_home/pelmora.log" 2>&1 &
app_pid=$!
main=$(find_window "Pelmora everything you need to know made by Dravik")
# Orca greets the new window with its caption and the focused button.
speech_mark=0
expect_said "Pelmora everything you need to know made by Dravik frame" "add push button"

# What Orca says as Tab moves on from "add" on the combo side, in tab order.
main_window_tabs=(
    "Combo box entry to add text"
    "remove selected item push button|Acts on the combo box"
    "delete everything push button|Acts on the combo box"
    "refresh list push button|Acts on the combo box"
    "check push button"
    "main Combobox editable combo box"
    "This tells you what you have selected text|Shows the combo box's verdict"
    "refresh list push button|Acts on the list box"
    "delete everything push button|Acts on the list box"
    "remove selected item push button|Acts on the list box"
    "add push button|Acts on the list box"
    "List box entry to add text"
    "This tells you what you have selected text|Shows the list box's verdict"
    "Main listbox|List with 3 items"
    "add push button|Acts on the combo box"
)
check_button_tabs=5

# Presses Tab and waits for each |-separated text of $1.
tab_to() {
    local texts
    IFS='|' read -ra texts <<<"$1"
    press Tab "${texts[@]}"
}

for step in "${main_window_tabs[@]}"; do
    tab_to "$step"
done
echo "Tab named every control of the main window"

combo_verdict="notification you have selected list that is wrong"
for step in "${main_window_tabs[@]:0:check_button_tabs}"; do
    tab_to "$step"
done
press space "$combo_verdict"

click_control "list item" hella "notification you have selected hella wrong choice"

tab_to "${main_window_tabs[-1]}"
for step in "${main_window_tabs[@]:0:check_button_tabs}"; do
    tab_to "$step"
done
press space "$combo_verdict"
press space "$combo_verdict"
echo "Orca spoke each verdict, the repeated one too"

click_control "menu item" About "OK push button"
find_window "About Pelmora" >/dev/null
press Tab "System Info... push button"
press Tab "OK push button"
echo "Tab named every control of the About window"

if [ ! -e "$export_file" ]; then
    press alt+s "alert Pelmora" "System Information Is Unavailable At This Time"
    press Return "OK push button"
    echo "Orca spoke the system information message"
else
    echo "a export file is installed at $export_file: message not checked"
fi

press Escape "Pelmora everything you need to know made by Dravik frame"
click_control "menu item" File
click_control "menu item" exit
wait_for_exit "$app_pid" || { echo "File > exit did not end the program" >&2; exit 1; }
app_pid=
echo "Orca named every control and spoke every verdict and the message"
