#!/usr/bin/env bash
# Runs the real program with the Orca screen reader on a desktop of its own.
# Tabs through both windows and checks that Orca names every control; presses
# "check", clicks an entry, presses "check" twice, arrows through the combo
# box and the list box, runs the list side's editing commands, opens the
# About window and the system information message, and checks that Orca
# speaks each verdict, edit text, entry, status, the About window's title and
# version and the message when they appear, with the focus left where it was.
set -euo pipefail
program=$1
export_file=${2:-/etc/pelmora/hklm.reg}
version=${3:-1.0.0}
source "$(dirname "$0")/screen-reader-session.sh"
main_caption=$(design main_caption)
application_title=$(design application_title)
start_desktop

# shellcheck disable=SC2154 # start_desktop made desktop_home
"$program" >"$desktop_home/pelmora.log" 2>&1 &
app_pid=$!
find_window "$main_caption" >/dev/null
# Orca greets the new window with its caption and the focused button.
# shellcheck disable=SC2034 # what the speech helpers count from
speech_mark=0
expect_said "$main_caption frame" "add push button"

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

# The arrows change the edit text with the drop-down closed, and move through
# its entries with it open.
tab_to "${main_window_tabs[check_button_tabs]}"
press Down "hello"
press Down "helo"
press Up "hello"
# Alt is held before Down comes: sent as one chord, Alt once reached Orca on
# its own and the drop-down never opened.
mark_speech
hold_alt
xdotool key Down
xdotool keyup alt
expect_said "List with 3 items"
press Down "helo"
press Down "holle"
press Return "holle"
echo "Orca spoke each edit text of the combo box"

# On to the list, where hella is selected since the click: each entry the
# keys reach is spoken, then its verdict.
for step in "${main_window_tabs[@]:check_button_tabs+1:8}"; do
    tab_to "$step"
done
press Down "hello" "notification you have selected hello good choice"
press Down "holloa" "notification you have selected holloa wrong choice"
press Home "hella" "notification you have selected hella wrong choice"
echo "Orca spoke each entry of the list and its verdict"

press shift+Tab "This tells you what you have selected text"
press shift+Tab "List box entry to add text"
mark_speech
xdotool type --delay 50 hello
press shift+Tab "add push button" "Acts on the list box"
press space "notification hello added, 4 entries"
press shift+Tab "remove selected item push button" "Acts on the list box"
press space "notification hella removed, 3 entries"
press shift+Tab "delete everything push button" "Acts on the list box"
press shift+Tab "refresh list push button" "Acts on the list box"
press space "notification list repainted, 3 entries"
tab_to "delete everything push button|Acts on the list box"
press space "notification all entries deleted"
tab_to "remove selected item push button|Acts on the list box"
press space "notification nothing selected, nothing removed"
echo "Orca spoke the status of each editing command"

# Opened from the keyboard: Alt takes it to the menu bar, Right to "About".
# Right after a status the first Alt has been seen to go unheeded (the menu
# bar drops it when another event comes between its press and release), so
# a second is allowed.
mark_speech
xdotool key --clearmodifiers alt
if ! wait_until said_since_mark "File"; then
    press alt "File"
fi
press Right "About"
press Return "About Pelmora, Version $version dialog i made this" "OK push button"
find_window "About $application_title" >/dev/null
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

press Escape "$main_caption frame"
click_control "menu item" File
click_control "menu item" exit
wait_for_exit "$app_pid" || { echo "File > exit did not end the program" >&2; exit 1; }
app_pid=
echo "Orca named every control and spoke every verdict and the message"
