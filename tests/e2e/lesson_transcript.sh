#!/usr/bin/env bash
# Walks the whole lesson from the keyboard with the Orca screen reader and
# compares everything Orca said, line by line, with the expected transcript:
# a word cut short, a phrase too many or a status missing fails with a diff.
# After each key the walk waits until Orca has been quiet for a while, so the
# lines come in the order the keys were pressed.
#
# lesson_transcript.sh PROGRAM EXPECTED_TRANSCRIPT [VERSION]
# With PELMORA_WRITE_TRANSCRIPT=1 it writes what Orca said to the expected file.
set -euo pipefail
program=$1
expected=$2
version=${3:-1.0.0}
source "$(dirname "$0")/screen-reader-session.sh"
main_caption=$(design main_caption)
start_desktop

# Waits until Orca has said something since the mark and then nothing new
# for a second; ten seconds at most.
settle() {
    settle_last=-1 settle_quiet=0
    wait_until quiet_after_speech || true
}

quiet_after_speech() {
    local lines
    lines=$(spoken | wc -l)
    if [ "$lines" -gt "$speech_mark" ] && [ "$lines" -eq "$settle_last" ]; then
        settle_quiet=$((settle_quiet + 1))
    else
        settle_quiet=0
    fi
    settle_last=$lines
    [ "$settle_quiet" -ge 10 ]
}

step_with_alt() {
    mark_speech
    hold_alt
    xdotool key "$1"
    xdotool keyup alt
    settle
}

step() {
    local key
    for key in "$@"; do
        mark_speech
        xdotool key --clearmodifiers "$key"
        settle
    done
}

# shellcheck disable=SC2154 # start_desktop made desktop_home
"$program" >"$desktop_home/pelmora.log" 2>&1 &
app_pid=$!
find_window "$main_caption" >/dev/null
speech_mark=1
settle

# The combo side: "check" on the starting text, a word picked from the
# drop-down and checked, its verdict read in the result box, then removed.
step Tab Tab Tab Tab Tab space
step Tab
step_with_alt Down
step Down Down Return
step shift+Tab space
step Tab Tab
step shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
# On to the list side: an entry chosen with the arrows, its verdict read in
# the result box, a word added and the list repainted.
step Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Down Down
step shift+Tab
step shift+Tab h e l l o shift+Tab space
step shift+Tab shift+Tab shift+Tab space
# The About window from the menu bar, and back.
step F10 Right Return
step Escape
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

said=$desktop_home/said.txt
# Orca's first line is its own greeting, said before the program started.
spoken | tail -n +2 | sed "s/Version $version/Version VERSION/" >"$said"
if [ "${PELMORA_WRITE_TRANSCRIPT:-}" = 1 ]; then
    cp "$said" "$expected"
    echo "wrote $expected"
    exit 0
fi
if ! diff -u --label expected --label "Orca said" "$expected" "$said"; then
    echo "Orca's transcript of the lesson differs from $expected" >&2
    exit 1
fi
echo "Orca said the lesson's transcript line by line"
