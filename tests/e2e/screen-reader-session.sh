# shellcheck shell=bash
# Sourced by the screen reader test: a desktop of its own under Xvfb (session
# bus, accessibility bus, the openbox window manager, since Orca speaks only
# for an active window) with Orca running, and helpers that wait for what Orca
# says. Everything started here is stopped on exit.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.sh"

# A test that cannot run here fails under CI (CI=true), saying why; elsewhere
# it is skipped, saying why.
cannot_run() {
    if [ "${CI:-}" = "true" ]; then
        echo "cannot run: $1" >&2
        exit 1
    fi
    echo "skipped: $1"
    exit 77
}

start_desktop() {
    # One of these tests at a time.
    exec {orca_lock}>"${TMPDIR:-/tmp}/pelmora-screen-reader-$(id -u).lock"
    flock --timeout 120 "$orca_lock" || { echo "another screen reader test still runs" >&2; exit 1; }
    # "orca --replace" ends every Orca that pgrep finds for this user, and
    # without it Orca will not start beside another. In a PID namespace of its
    # own it finds none but itself: the user's own screen reader goes on
    # undisturbed. Where no such namespace can be made, the test runs only
    # while no other Orca does.
    orca_namespace=(unshare --pid --fork --kill-child --mount-proc)
    [ "$(id -u)" = 0 ] || orca_namespace+=(--user --map-current-user)
    local refused
    if ! refused=$("${orca_namespace[@]}" true 2>&1); then
        orca_namespace=()
        if pgrep -u "$(id -u)" -x --runstates D,R,S,T orca >/dev/null; then
            cannot_run "Orca already runs for this user, which this test's Orca would end, and \
no PID namespace keeps them apart here (unshare: ${refused:-failed})"
        fi
    fi

    desktop_home=$(mktemp -d)
    export HOME=$desktop_home
    export XDG_RUNTIME_DIR=$desktop_home/runtime
    export XDG_CONFIG_HOME=$desktop_home/.config XDG_DATA_HOME=$desktop_home/.local/share
    export XDG_CACHE_HOME=$desktop_home/.cache
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Speech on, as a user has it (with speech off Orca drops some utterances
    # unlogged, the text a combo box's arrows put in its edit part among
    # them), but no speech server: every utterance goes to the debug file,
    # which is all this test reads, and nothing needs a sound device.
    mkdir -p "$XDG_DATA_HOME/orca"
    cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<'SETTINGS'
{"general": {"enableSpeech": true, "speechServerFactory": "", "speechFactoryModules": []},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}},
 "pronunciations": {}, "keybindings": {}}
SETTINGS

    start_xvfb
    trap stop_desktop EXIT
    eval "$(dbus-launch --sh-syntax)"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

    openbox --sm-disable >"$desktop_home/openbox.log" 2>&1 &
    openbox_pid=$!
    wait_until xprop -root -notype _NET_SUPPORTING_WM_CHECK \
        || { echo "openbox did not start" >&2; exit 1; }

    # Orca writes its debug file through a buffer that a file never flushes
    # until it is full; on a terminal it flushes each line. So Orca runs on
    # script's terminal, which writes everything at once into orca_log.
    orca_log=$desktop_home/orca.log
    "${orca_namespace[@]}" script --quiet --flush --command "orca --replace --debug-file=/dev/tty" \
        "$orca_log" </dev/null >/dev/null 2>&1 &
    orca_pid=$!
    wait_until grep -aq "Screen reader on" "$orca_log" \
        || { echo "Orca did not start" >&2; exit 1; }
}

stop_desktop() {
    local status=$? pid
    # script ends Orca with itself, and unshare script with itself.
    for pid in ${app_pid:-} ${orca_pid:-} ${openbox_pid:-} ${DBUS_SESSION_BUS_PID:-}; do
        kill "$pid" 2>/dev/null || true
    done
    stop_xvfb
    if [ "$status" != 0 ] && [ -n "${orca_log:-}" ]; then
        echo "--- what Orca said:" >&2
        spoken >&2
    fi
    rm -rf "$desktop_home"
    exit "$status"
}

# Everything Orca said so far, one utterance a line.
spoken() {
    { grep -a "SPEECH OUTPUT: '" "$orca_log" || true; } | tr -d '\r' \
        | sed -E "s/^.*SPEECH OUTPUT: '//; s/' ?\[?\{.*\}\]?$//; s/' *$//"
}

# Remembers how much Orca has said, so that expect_said looks only at what
# comes after.
mark_speech() {
    speech_mark=$(spoken | wc -l)
}

said_since_mark() {
    spoken | tail -n +"$((speech_mark + 1))" | grep -qF -- "$1"
}

# Waits up to ten seconds, from the last mark, for each text to be said.
expect_said() {
    local text
    for text in "$@"; do
        wait_until said_since_mark "$text" \
            || { echo "Orca did not say '$text'" >&2; exit 1; }
    done
}

# Holds Alt down until Orca has taken the press, for a key to come with it:
# sent as one chord, Alt has been seen to reach Orca on its own.
hold_alt() {
    local before
    before=$(wc -l <"$orca_log")
    xdotool keydown alt
    wait_until alt_reached_orca "$before" || { echo "Orca did not take the Alt press" >&2; exit 1; }
}

alt_reached_orca() {
    tail -n +"$(($1 + 1))" "$orca_log" | grep -aq 'event_string=(Alt_L)'
}

# Presses a key and waits for what Orca must say to it.
press() {
    local key=$1
    shift
    mark_speech
    xdotool key --clearmodifiers "$key"
    expect_said "$@"
}

# Clicks the middle of a showing control of Pelmora found by its role and
# name, and waits for what Orca must say to it.
click_control() {
    local role=$1 name=$2 place
    shift 2
    place=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessible_center.py" "$role" "$name") \
        || exit 1
    mark_speech
    # shellcheck disable=SC2086 # place is "X Y"
    xdotool mousemove $place click 1
    expect_said "$@"
}
