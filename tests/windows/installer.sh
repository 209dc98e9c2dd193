#!/usr/bin/env bash
# usage: installer.sh INSTALLER OLDER_INSTALLER
# First, in a fresh Wine prefix each, sequences of installs, upgrades,
# downgrades and uninstalls with the installer and an older one made from the
# same script: after each step there is at most one copy of the program, one
# Add/Remove Programs entry and one Start-menu shortcut, all three naming the
# same folder and version.
# Then installs the installer silently into a fresh Wine prefix under an X
# server with a window manager, and checks what it leaves: the program folder
# with exactly the files the program needs, each library it imports there or
# in Windows, the manifest, the Start-menu shortcut and the Add/Remove Programs
# entry. With the program running, a silent install and a silent uninstall
# must stop with exit code 2 and change nothing, and the interactive installer
# asks to close it; once it is closed, Retry installs over the installed copy
# through the wizard's pages, and "Run Pelmora" on the Finish page starts it.
# Then starts the program from that shortcut, drives both sides, About and System
# Info (the message without the registry value, a stand-in tool with it),
# ends it through File > exit, and uninstalls silently: no file and no
# registry entry of the program's may stay behind.
# shellcheck disable=SC2154 # wine_home: start_wine's, in wine-session.sh
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 INSTALLER OLDER_INSTALLER" >&2; exit 2; }
installer=$(realpath "$1")
older_installer=$(realpath "$2")
here=$(dirname "$0")
# shellcheck source=tests/e2e/xvfb-session.sh
source "$here/../e2e/xvfb-session.sh"
# shellcheck source=tests/windows/wine-session.sh
source "$here/wine-session.sh"
trap '[ -z "${setup_pid:-}" ] || kill "$setup_pid" 2>/dev/null || true; stop_wine; stop_session' EXIT

# The captions, words and twips the program shows, as the native test build
# writes them from the design's tables; which verdict each word gets is this
# test's to say.
application_title=$(design application_title)
main_title=$(design main_caption)
setup_title="$application_title Setup"
combo_caption=$(design combo_caption)
combo_first_word=$(design combo_first_word)
list_first_word=$(design list_first_word)
list_second_word=$(design list_second_word)
combo_wrong_ending=$(design combo_wrong_ending)
combo_right_ending=$(design combo_right_ending)
list_wrong_ending=$(design list_wrong_ending)
list_right_ending=$(design list_right_ending)
unavailable_message=$(design unavailable_message)
design_width=$(design main_width_twips)
list_left=$(design list_left_twips)
list_top=$(design list_top_twips)
list_width=$(design list_width_twips)
list_height=$(design list_height_twips)
frame_left=$(design list_frame_left_twips)
frame_top=$(design list_frame_top_twips)
program_dir_windows='C:\Program Files\Pelmora'
# The same folder without blanks, for the uninstaller's "_?=", which takes
# the rest of the command line unquoted.
program_dir_short='C:\PROGRA~1\Pelmora'
uninstall_root='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
uninstall_key="$uninstall_root\\com.example.pelmora"
msinfo_key='HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO'

fail() {
    echo "installer: $*" >&2
    exit 1
}

# Prints the version a Windows program's version resource gives.
file_version() {
    wrestool -x --raw --type=version "$1" 2>/dev/null | strings -el | grep -x -A1 FileVersion | tail -n1
}
# A Unix path as Wine's Z: drive shows it.
on_drive_z() {
    local path=${1//\//\\}
    echo "Z:$path"
}
# The program's processes in this prefix whose command line matches $1.
prefix_processes() {
    local pid
    for pid in $(pgrep -f "$1"); do
        grep -qzx "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
    done
}
# The uninstaller runs on from a copy of itself in Temp, and ends at once.
wait_for_handed_over_uninstaller() {
    wait_until -t 30 no_handed_over_uninstaller || fail "the uninstaller's copy in Temp did not end"
}
no_handed_over_uninstaller() {
    [ -z "$(prefix_processes 'Temp\\~nsu[^\\]*\.tmp\\Un\.exe')" ]
}

start_xvfb
start_window_manager
start_wine
drive_c="$WINEPREFIX/drive_c"
program_dir="$drive_c/Program Files/Pelmora"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pelmora.lnk"
version=$(file_version "$installer")
older_version=$(file_version "$older_installer")
[ -n "$version" ] && [ -n "$older_version" ] || fail "no version in the installers' version resources"

# 0. Sequences of installs and uninstalls, each from a copy of the prefix as
# it is now, freshly booted. What is installed, one line each, sorted: every
# copy of the program (a folder with pelmora.exe) with its uninstaller's
# version, every Add/Remove Programs entry of the program with its folder and
# version, every Start-menu shortcut with its target.
installed_copies() {
    local folder_of_drive_c
    (
        cd "$WINEPREFIX/drive_c"
        find . -path ./windows -prune -o -path './users/*/Temp' -prune -o -iname pelmora.exe -print |
            while read -r program; do
                folder_of_drive_c=$(dirname "${program#./}")
                echo "copy C:\\${folder_of_drive_c//\//\\} $(file_version "$(dirname "$program")/uninstall.exe")"
            done
        find . -path '*/Start Menu/*' -iname '*pelmora*.lnk' | while read -r link; do
            echo "shortcut $({ strings -a -el "$link"; strings -a "$link"; } | grep -i -m1 '^[a-z]:\\.*\\pelmora\.exe$')"
        done
    )
    wine reg query "$uninstall_root" /s 2>/dev/null | tr -d '\r' | awk '
        /^HKEY_/ { if (name == "Pelmora") print "entry " place " " version; name = place = version = "" }
        $1 == "DisplayName" { name = substr($0, index($0, "REG_SZ") + 10) }
        $1 == "InstallLocation" { place = substr($0, index($0, "REG_SZ") + 10) }
        $1 == "DisplayVersion" { version = substr($0, index($0, "REG_SZ") + 10) }
        END { if (name == "Pelmora") print "entry " place " " version }'
}
# What installed_copies must print for "FOLDER VERSION": one copy, its entry
# and its shortcut; for "none": nothing.
expected_copies() {
    [ "$1" = none ] && return 0
    local folder=${1% *} copy_version=${1##* }
    printf '%s\n' "copy $folder $copy_version" "entry $folder $copy_version" "shortcut $folder\\pelmora.exe"
}
# Prints the installer's visible window that is its wizard (large) or a
# message box (small): Wine may give both the same caption, even the same X
# window; the wizard is 361 px high, a message box less than 200.
setup_window() {
    local window size
    for window in $(xdotool search --onlyvisible --name "^$setup_title ?\$" 2>/dev/null); do
        size=$(window_size "$window")
        if { [ "$1" = large ] && [ "${size#*x}" -ge 300 ]; } || { [ "$1" = small ] && [ "${size#*x}" -lt 300 ]; }; then
            echo "$window"
            return 0
        fi
    done
    return 1
}
# interactive_install SETUP FOLDER ANSWER [OPTION]: runs an installer with
# its pages, which must ask one question about the copy installed in FOLDER:
# the older installer whether to replace the newer program, the new one
# (given another folder) that it upgrades the program where it is. The
# question is checked as Wine's message box got it and answered (No, Yes,
# OK); meanwhile the wizard's middle button is clicked on every page (Next,
# I Agree, Install, Finish) until the installer ends. Its exit code is the
# installer's.
interactive_install() {
    local setup=$1 folder=$2 answer=$3 expected text box size status=0 asked=false
    local log
    # Made here: the redirection below happens in the background, later.
    log=$(mktemp "$wine_home/question.XXXXXX")
    if [ "$setup" = "$older_installer" ]; then
        expected="Pelmora $version is installed in $folder, newer than this installer's $older_version.  Replace it with Pelmora $older_version?"
    else
        expected="Pelmora is installed in $folder and is upgraded there.  To have it in another folder, uninstall it first."
    fi
    WINEDEBUG=-all,+msgbox wine "$(on_drive_z "$setup")" "${@:4}" 2>"$log" &
    setup_pid=$!
    for _ in $(seq 240); do
        kill -0 "$setup_pid" 2>/dev/null || break
        text=$(sed -n 's/.*MSGBOX_OnInit L"\(.*\)"$/\1/p' "$log" | sed 's/\\r\\n/ /g; s/\\\\/\\/g')
        if [ "$(grep -c MSGBOX_OnInit "$log")" -gt 1 ]; then
            echo "the installer asked more than once: $text" >&2
            return 1
        fi
        if ! $asked && [ -n "$text" ]; then
            [ "$text" = "$expected" ] || { echo "the installer asked: '$text', not '$expected'" >&2; return 1; }
            wait_until message_box_shown || { echo "no message box for: $text" >&2; return 1; }
            case $answer in
            Yes) xdotool windowactivate --sync "$box" key y ;;
            *) xdotool windowactivate --sync "$box" key Return ;;
            esac
            asked=true
            continue
        fi
        if box=$(setup_window large); then
            size=$(window_size "$box")
            xdotool mousemove --window "$box" $((${size%x*} - 136)) $((${size#*x} - 22)) click 1 2>/dev/null || true
        fi
        sleep 0.5
    done
    $asked || { echo "the installer asked nothing" >&2; return 1; }
    ! kill -0 "$setup_pid" 2>/dev/null || { echo "the installer did not end within 2 minutes" >&2; return 1; }
    wait "$setup_pid" || status=$?
    setup_pid=
    return "$status"
}
# Notes the installer's message box in box once it shows.
message_box_shown() {
    box=$(setup_window small)
}
# run_step STEP: runs one step of a sequence; its exit code is the step's.
run_step() {
    local step=$1 status=0
    case $step in
    "new interactively"* | "older interactively"*)
        # "SETUP interactively[ with OPTION], asked about FOLDER: ANSWER"
        local setup=$installer option=() folder=${step#*asked about } answer=${step##*: }
        [[ $step == older* ]] && setup=$older_installer
        [[ $step == *" with "* ]] && option=("$(sed 's/.* with \([^,]*\),.*/\1/' <<<"$step")")
        interactive_install "$setup" "${folder%: *}" "$answer" "${option[@]}" || status=$?
        ;;
    "new "* | "older "*)
        local setup=$installer
        [[ $step == older* ]] && setup=$older_installer
        read -ra options <<<"${step#* }"
        wine "$(on_drive_z "$setup")" "${options[@]}" || status=$?
        ;;
    "uninstall "*)
        wine "${step#uninstall }\\uninstall.exe" /S || status=$?
        wait_for_handed_over_uninstaller
        ;;
    "copy "*" to "*)
        local from=${step#copy } to
        to=${from#* to }
        from=${from% to *}
        mkdir -p "$(winepath -u "$to")"
        cp -r "$(winepath -u "$from")/." "$(winepath -u "$to")"
        ;;
    *) fail "no such step: $step" ;;
    esac
    return "$status"
}

# Each sequence: what it shows, then a step a line: the step | its exit code |
# what is installed after it, "FOLDER VERSION", "none" or "-" (not checked).
# "new" and "older" are the two installers with their arguments.
program_files='C:\Program Files\Pelmora'
apps='C:\Apps\Pelmora'
sequences=(
    "the older one in a custom folder, then the new one upgrades it there
older /S /D=$apps | 0 | $apps $older_version
new /S | 0 | $apps $version"
    "the new one, then the older one silently: refused with exit code 3, nothing changed
new /S | 0 | $program_files $version
older /S | 3 | $program_files $version"
    "the new one, then the older one interactively: asked, No keeps the new one
new /S | 0 | $program_files $version
older interactively, asked about $program_files: No | 3 | $program_files $version"
    "the new one, then the older one interactively: asked, Yes replaces it
new /S | 0 | $program_files $version
older interactively, asked about $program_files: Yes | 0 | $program_files $older_version"
    "installed in a custom folder, the new one's pages given another: told, upgraded where it is
older /S /D=$apps | 0 | $apps $older_version
new interactively with /D=C:\Other\Pelmora, asked about $apps: OK | 0 | $apps $version"
    "the new one over itself: the same version reinstalls in place
new /S | 0 | $program_files $version
new /S | 0 | $program_files $version"
    "a custom folder, then its uninstall: nothing left
new /S /D=$apps | 0 | $apps $version
uninstall $apps | 0 | none"
    "install, uninstall, install elsewhere
new /S | 0 | $program_files $version
uninstall $program_files | 0 | none
new /S /D=$apps | 0 | $apps $version"
    "installed, then silently to another folder (/D): the program moves there
new /S | 0 | $program_files $version
new /S /D=$apps | 0 | $apps $version"
    "a stray copy's uninstall: the installed copy keeps its entry and shortcut
new /S | 0 | $program_files $version
copy $program_files to C:\Stray\Pelmora | 0 | -
uninstall C:\Stray\Pelmora | 0 | $program_files $version"
)
wineserver -w
template="$wine_home/template"
cp -a "$WINEPREFIX" "$template"
main_prefix=$WINEPREFIX
for sequence in "${sequences[@]}"; do
    export WINEPREFIX="$wine_home/sequence"
    rm -rf "$WINEPREFIX"
    cp -a "$template" "$WINEPREFIX"
    name=${sequence%%$'\n'*}
    sequence_start=$SECONDS
    while IFS='|' read -r step expected_status expected; do
        step=${step%"${step##*[! ]}"}
        expected_status=${expected_status// /}
        expected=${expected# }
        status=0
        run_step "$step" || status=$?
        [ "$status" = "$expected_status" ] ||
            fail "$name: '$step' ended with exit code $status, not $expected_status"
        [ "$expected" = - ] && continue
        found=$(installed_copies | LC_ALL=C sort)
        want=$(expected_copies "$expected" | LC_ALL=C sort)
        [ "$found" = "$want" ] || fail "$name: after '$step' installed is
${found:-nothing}
not
${want:-nothing}"
    done < <(tail -n +2 <<<"$sequence")
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    echo "sequence ($((SECONDS - sequence_start)) s): $name"
done
export WINEPREFIX=$main_prefix
rm -rf "$template"
(cd "$drive_c" && find . -type f | sort) >"$wine_home/files-before.txt"

# 1. The silent install.
day_before=$(date +%Y%m%d)
wine "$(winepath -w "$installer")" /S || fail "the silent install ended with exit code $?"
day_after=$(date +%Y%m%d)
expected_files='LICENSE.txt
Qt-GPL-3.0.txt
Qt-LGPL-3.0.txt
Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
pelmora.exe
platforms/qwindows.dll
styles/qwindowsvistastyle.dll
uninstall.exe'
files=$(cd "$program_dir" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "nothing in $program_dir_windows"
[ "$files" = "$expected_files" ] ||
    fail "$program_dir_windows holds other files than expected:
$(diff <(echo "$expected_files") <(echo "$files"))"

# Every library a module imports lies in the folder or comes with Windows,
# where the loader maps API set names (api-ms-win-...) to its own libraries.
system32="$drive_c/windows/system32"
while read -r module; do
    while read -r library; do
        [[ ${library,,} == api-ms-win-* ]] ||
            [ -n "$(find "$program_dir" -maxdepth 1 -iname "$library")" ] ||
            [ -n "$(find "$system32" -maxdepth 1 -iname "$library")" ] ||
            fail "$module imports $library, which is neither beside it nor in Windows"
    done < <(x86_64-w64-mingw32-objdump -p "$program_dir/$module" | sed -n 's/^\tDLL Name: //p')
done < <(cd "$program_dir" && find . -name '*.exe' -o -name '*.dll' | sed 's|^\./||')

# One C++ runtime in the process: the program's is the one beside it, which
# the Qt libraries use too, not a copy linked into the exe.
imports=$(x86_64-w64-mingw32-objdump -p "$program_dir/pelmora.exe" | sed -n 's/^\tDLL Name: //p')
for runtime in libstdc++-6.dll libgcc_s_seh-1.dll; do
    grep -qx "$runtime" <<<"$imports" || fail "pelmora.exe does not use the $runtime beside it"
done

# The version resource and the icon in the program.
wrestool -l "$program_dir/pelmora.exe" | grep -q 'type=group_icon' || fail "pelmora.exe has no icon"
version_strings=$(wrestool -x --raw --type=version "$program_dir/pelmora.exe" | strings -el)
for field in "ProductName" "Pelmora" "ProductVersion" "$version" "CompanyName" "The Pelmora authors" \
    "LegalCopyright" "MIT licence"; do
    grep -q -- "$field" <<<"$version_strings" || fail "pelmora.exe's version resource lacks '$field'"
done

# The manifest, as Windows reads it before the program runs.
wrestool -x --raw --type=24 --name=1 "$program_dir/pelmora.exe" >"$wine_home/manifest.xml" ||
    fail "pelmora.exe has no manifest"
python3 "$here/manifest.py" "$wine_home/manifest.xml" || fail "pelmora.exe's manifest is not as it should be"

[ -f "$shortcut" ] || fail "no Start-menu shortcut for all users"
strings -a -el "$shortcut" | grep -qiF "$program_dir_windows\\pelmora.exe" ||
    strings -a "$shortcut" | grep -qiF "$program_dir_windows\\pelmora.exe" ||
    fail "the shortcut does not lead to $program_dir_windows\\pelmora.exe"

entry=$(registry_query "$uninstall_key") || fail "no Add/Remove Programs entry"
for value in "DisplayName    REG_SZ    Pelmora" "DisplayVersion    REG_SZ    $version" \
    "Publisher    REG_SZ    The Pelmora authors" \
    "UninstallString    REG_SZ    \"$program_dir_windows\\uninstall.exe\"" \
    "QuietUninstallString    REG_SZ    \"$program_dir_windows\\uninstall.exe\" /S" \
    "DisplayIcon    REG_SZ    $program_dir_windows\\pelmora.exe" \
    "InstallLocation    REG_SZ    $program_dir_windows"; do
    grep -qF "    $value" <<<"$entry" || fail "the uninstall entry lacks $value:
$entry"
done
install_date=$(sed -n 's/^    InstallDate    REG_SZ    //p' <<<"$entry")
[ "$install_date" = "$day_before" ] || [ "$install_date" = "$day_after" ] ||
    fail "the uninstall entry's InstallDate is '$install_date', not today, $day_after"
# What Windows shows for each program, in Task Manager and when it asks for
# administrator rights.
description() {
    wrestool -x --raw --type=version "$1" | strings -el | grep -x -A1 FileDescription | tail -n1
}
[ "$(description "$installer")" = "Pelmora $version Setup" ] ||
    fail "the installer describes itself as '$(description "$installer")'"
[ "$(description "$program_dir/uninstall.exe")" = "Pelmora Uninstaller" ] ||
    fail "the uninstaller describes itself as '$(description "$program_dir/uninstall.exe")'"
echo "installed: $(wc -l <<<"$files") files, each import found, the manifest, the shortcut and the uninstall entry"

# What an install or uninstall would change: every file's content, the
# uninstall entry and the shortcut.
installed_state() {
    (cd "$program_dir" && find . -type f -exec md5sum {} + | LC_ALL=C sort)
    registry_query "$uninstall_key" || true
    ls -l "$shortcut" 2>&1
}
# Opens the File menu of main window $1 by keyboard, Alt then Return, and
# waits until it shows: a window more on the screen.
open_file_menu() {
    local before
    before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
    xdotool windowactivate --sync "$1" key alt Return
    wait_until shown_windows_differ "$before" || fail "Alt, Return did not open the File menu"
}
shown_windows_differ() {
    [ "$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)" != "$1" ]
}
# Ends the program through File > exit, by keyboard, and waits until its
# window is gone.
exit_program() {
    open_file_menu "$1"
    xdotool key Return
    wait_until -t 30 no_window_captioned "$main_title" || fail "File > exit did not end the program"
}

# 2. While the program runs, nothing is installed over it or removed under it.
wine "$program_dir_windows\\pelmora.exe" &
app_pid=$!
main=$(find_window_within "$main_title" 60)
before=$(installed_state)
status=0
wine "$(winepath -w "$installer")" /S || status=$?
[ "$status" = 2 ] || fail "the silent install over the running program ended with exit code $status, not 2"
# As Add/Remove Programs calls it: its exit code is the hand-over's.
wine "$program_dir_windows\\uninstall.exe" /S || fail "the silent uninstall did not start: exit code $?"
wait_for_handed_over_uninstaller
status=0
wine "$program_dir_windows\\uninstall.exe" /S "_?=$program_dir_short" || status=$?
[ "$status" = 2 ] || fail "the silent uninstall beside the running program ended with exit code $status, not 2"
[ "$(installed_state)" = "$before" ] || fail "an install or uninstall changed the running program's files:
$(diff <(echo "$before") <(installed_state))"
echo "while it runs: the silent install and uninstall stop with exit code 2, nothing changed"

# Interactively the installer asks to close the program; Retry, once it is
# closed, installs over the installed copy, as an upgrade installs over an
# older one.
wine "$(winepath -w "$installer")" &
setup_pid=$!
message=$(find_window_within "$setup_title" 60)
message_size=$(window_size "$message")
[ "$(installed_state)" = "$before" ] || fail "the installer changed files before the program was closed"
exit_program "$main"
wait "$app_pid" || fail "the program ended with exit code $?"
app_pid=
# Retry, with Return, the message box's default. Then the wizard's middle
# button, by mouse: Next on the Welcome page, I Agree (where the licence's
# text box would take Return), Install and, once installed, Finish with "Run
# Pelmora" ticked. Each page takes its time; the wizard's caption is the
# message box's with a blank after it, and Wine may show it in the same X window.
xdotool windowactivate --sync "$message" key Return
started=
wizard_seen=false
for _ in $(seq 120); do
    setup=$(xdotool search --onlyvisible --name "^$setup_title" 2>/dev/null | head -n1 || true)
    # Between the message box and the wizard no window shows for a moment.
    [ -n "$setup" ] || { $wizard_seen && break; sleep 0.5; continue; }
    size=$(window_size "$setup")
    if [ "$size" != "$message_size" ]; then
        wizard_seen=true
        xdotool mousemove --window "$setup" $((${size%x*} - 136)) $((${size#*x} - 22)) click 1 2>/dev/null || true
    fi
    started=$(find_window_within "$main_title" 1 2>/dev/null || true)
    [ -n "$started" ] && break
done
wait "$setup_pid" || fail "the interactive install ended with exit code $?"
setup_pid=
[ -n "$started" ] || started=$(find_window_within "$main_title" 60) ||
    fail "Run Pelmora on the Finish page did not start the program"
[ "$(cd "$program_dir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" = "$expected_files" ] ||
    fail "the install over the installed copy left other files than expected"
exit_program "$started"
echo "interactively: asked to close it; Retry, Welcome, licence, folder, Finish installed over the installed copy; Run Pelmora started it"

# 3. The program, started through its shortcut. The loader's trace shows
# which libraries it really loads.
WINEDEBUG=-all,+loaddll wine start /wait "$(winepath -w "$shortcut")" 2>"$wine_home/loaddll.log" &
app_pid=$!
main=$(find_window_within "$main_title" 60)
xdotool windowactivate --sync "$main"

# Prints the text of the focused text box, through the clipboard.
focused_text() {
    xdotool key --delay 50 ctrl+a ctrl+c
    xclip -o -selection clipboard 2>/dev/null
}
# Wine hands the clipboard to X a moment later, later still on a busy machine;
# each look, two keys 50 ms apart and the clipboard's answer, takes a while too.
expect_text() {
    local text
    wait_until -t 15 -i 0.25 focused_text_is "$1" || fail "$2 shows '$text', not '$1'"
}
# Notes the focused text box's text in text; true when it is $1.
focused_text_is() {
    text=$(focused_text)
    [ "$text" = "$1" ]
}

# From "add", Tab to "check" and press it, then on to the combo side's verdict.
xdotool key --delay 50 Tab Tab Tab Tab Tab Return Tab Tab
expect_text "you have selected $combo_caption$combo_wrong_ending" "check with the combo box's caption typed in"
# Back to the combo box, its first entry, and "check" again.
xdotool key --delay 50 shift+Tab Down Up shift+Tab Return Tab Tab
expect_text "you have selected $combo_first_word$combo_right_ending" "check with its first entry chosen"

# A click on the list box's one visible row, in the middle. The row's place
# is in twips, from the main window's design table, on the scale the window's
# width sets, below the menu bar, which ends where its white gives way to the
# window's colour.
size=$(window_size "$main")
width=${size%x*}
menu_bar_height=$(import -window "$main" png:- |
    convert - -crop "1x100+$((width - 20))+0" -depth 8 txt:- |
    awk 'NR == 2 { first = $3 } NR > 2 && $3 != first { split($1, at, "[,:]"); print at[2]; exit }')
[ -n "$menu_bar_height" ] || fail "no menu bar found"
xdotool mousemove --window "$main" \
    "$(on_scale $((2 * (frame_left + list_left) + list_width)) "$width" $((2 * design_width)))" \
    "$((menu_bar_height + $(on_scale $((2 * (frame_top + list_top) + list_height)) "$width" $((2 * design_width)))))" \
    click 1
xdotool key shift+Tab
expect_text "you have selected $list_first_word$list_wrong_ending" "a click on the list box's first entry"
# Down to the next entry and Return, the keyboard's click.
xdotool key --delay 50 Tab Down Return shift+Tab
expect_text "you have selected $list_second_word$list_right_ending" "Return on the list box's second entry"
echo "both sides: the verdicts of check, a click and Return"

# About, from the menu bar by keyboard.
xdotool key --delay 50 alt Right Return
about=$(find_window_within "About $application_title" 30)

# System Info without the registry value: the one message, which Ctrl+C copies.
xdotool key --clearmodifiers alt+s
find_window_within "$application_title" 30 >/dev/null
count=$(xdotool search --onlyvisible --name "^$application_title\$" | wc -l)
[ "$count" = 1 ] || fail "$count message boxes, not one"
# True once the message box's text, as Ctrl+C copies it with its caption and
# button, has message $1 as a line of its own; else copies it again.
message_copied() {
    grep -qxF "$1" <<<"$(xclip -o -selection clipboard | tr -d '\r')" || { xdotool key ctrl+c; false; }
}
xdotool key ctrl+c
wait_until -t 6 -i 0.25 message_copied "$unavailable_message" ||
    fail "System Info without a tool said: $(xclip -o -selection clipboard)"
xdotool key Return
wait_until -t 30 no_window_captioned "$application_title" || fail "OK did not close the message"

# With the value set, a stand-in tool: Wine's Notepad. It is read at the click.
wine reg add "$msinfo_key" /v PATH /t REG_SZ /d 'C:\windows\system32\notepad.exe' /f >/dev/null 2>&1
xdotool windowactivate --sync "$about"
xdotool key --clearmodifiers alt+s
tool=$(find_window_within "Untitled - Notepad" 60)
no_window_captioned "$application_title" || fail "a message came with the tool"
xdotool windowactivate --sync "$tool" key alt+F4
echo "System Info: the message without the registry value, the tool with it"

# File > exit, by keyboard, ends the program with both windows.
open_file_menu "$main"
xdotool key Return
wait_until -t 30 process_gone "$app_pid" || fail "File > exit did not end the program"
wait "$app_pid" || fail "the program ended with exit code $?"
app_pid=

# The libraries it loaded from outside Windows: exactly those of the folder.
loaded=$(sed -n 's/.*Loaded L"\(.*\)" at .*/\1/p' "$wine_home/loaddll.log" | sed 's/\\\\/\\/g' |
    grep -iv '^C:\\windows\\' | sort -u)
expected_loaded=$(grep -v -e '\.txt$' -e '^uninstall\.exe$' <<<"$expected_files" |
    while read -r file; do echo "$program_dir_windows\\${file//\//\\}"; done | sort -u)
[ "$loaded" = "$expected_loaded" ] ||
    fail "the program loaded other libraries than its folder's:
$(diff <(echo "$expected_loaded") <(echo "$loaded"))"
echo "File > exit ended it; it loaded each of its folder's libraries and plugins, and no other"

# 4. The silent uninstall; the uninstaller runs on from a copy in Temp.
wine "$program_dir_windows\\uninstall.exe" /S || fail "the silent uninstall ended with exit code $?"
wine reg delete "$msinfo_key" /v PATH /f >/dev/null 2>&1
wineserver -w
[ ! -e "$program_dir" ] || fail "$program_dir_windows is still there"
[ ! -e "$shortcut" ] || fail "the shortcut is still there"
! registry_query "$uninstall_key" >/dev/null || fail "the uninstall entry is still there"
(cd "$drive_c" && find . -type f | sort) >"$wine_home/files-after.txt"
left=$(comm -13 "$wine_home/files-before.txt" "$wine_home/files-after.txt" | grep -iv '/Temp/' || true)
left_named=$(find "$drive_c" -iname '*pelmora*')
[ -z "$left$left_named" ] || fail "files left behind: $left $left_named"
# Wine writes its registry to these files once its server is gone.
! grep -il pelmora "$WINEPREFIX"/*.reg || fail "registry entries left behind"
echo "uninstalled: no file and no registry entry left"
