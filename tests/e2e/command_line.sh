#!/usr/bin/env bash
# Runs the real program with no display and a table of command lines: each
# must answer on the right stream with the right exit code, at once, and never
# abort.
set -euo pipefail
program=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
mkdir -m 700 runtime
ulimit -c 0
failures=0

# check CODE STDOUT STDERR [NAME=VALUE...] -- ARGUMENT...
# STDOUT and STDERR are glob patterns; STDERR must be one line unless empty.
check() {
    local code=$1 out=$2 err=$3
    shift 3
    local settings=()
    while [ "$1" != "--" ]; do settings+=("$1"); shift; done
    shift
    local status=0
    # A desktop session has a runtime folder; without one the Wayland client
    # library adds a line of its own.
    timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$scratch/runtime" "${settings[@]}" "$program" "$@" >out 2>err </dev/null ||
        status=$?
    local problem=
    # shellcheck disable=SC2053
    if [ "$status" != "$code" ]; then
        problem="exit code $status, not $code"
    elif [[ $(cat out) != $out ]]; then
        problem="standard output '$(cat out)' is not '$out'"
    elif [[ $(cat err) != $err ]]; then
        problem="standard error '$(cat err)' is not '$err'"
    elif [ -s err ] && [ "$(wc -l <err)" != 1 ]; then
        problem="standard error has $(wc -l <err) lines, not one"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: ${settings[*]} pelmora $*: $problem" >&2
        failures=$((failures + 1))
    else
        echo "ok: ${settings[*]} pelmora $* -> $status"
    fi
}

check 0 "pelmora $version" "" -- --version
check 0 "pelmora $version" "" -- -v
check 0 "Usage: *--version*" "" -- --help
check 0 "Usage: *--help*" "" -- -h
check 2 "" "pelmora: Unknown option 'bogus'.*" -- --bogus
check 2 "" "pelmora: Unknown option 'platform'.*" -- -platform offscreen
check 2 "" "pelmora: Unexpected argument 'notes.txt'.*" -- notes.txt
check 2 "" "pelmora: Unexpected argument 'notes.txt'.*" -- --version notes.txt
# Every window system that cannot start: Qt's own reason on one line, exit 1.
cannot="pelmora: cannot start the window system:"
no_x11="could not connect to display"
no_compositor="Failed to create wl_display (No such file or directory)"
check 1 "" "$cannot $no_x11" --
check 1 "" "$cannot $no_x11" QT_QPA_PLATFORM=xcb --
check 1 "" "$cannot $no_x11" DISPLAY= QT_QPA_PLATFORM=xcb --
check 1 "" "$cannot $no_x11 :9999" DISPLAY=:9999 --
check 1 "" "$cannot $no_x11 :9999" QT_QPA_PLATFORM=xcb:nograb DISPLAY=:9999 --
check 1 "" "$cannot $no_compositor" WAYLAND_DISPLAY=wayland-9 QT_QPA_PLATFORM=wayland --
check 1 "" "$cannot $no_compositor; $no_x11" WAYLAND_DISPLAY=wayland-9 --
check 1 "" "$cannot $no_compositor; $no_x11" XDG_SESSION_TYPE=wayland --
check 1 "" "$cannot $no_compositor; $no_x11 :9999" "QT_QPA_PLATFORM=wayland;xcb" DISPLAY=:9999 --
check 1 "" "$cannot Could not find the Qt platform plugin \"nosuch\" in \"\"" QT_QPA_PLATFORM=nosuch --

# Prints the exit status of a command whose standard error is a pipe nobody
# reads any more. Perl resets SIGPIPE, which the caller may ignore.
status_with_stderr_to_broken_pipe() {
    local status=0
    perl -e '$SIG{PIPE} = "DEFAULT"; pipe(my $r, my $w) or die; close $r;
             open(STDERR, ">&", $w) or die; exec @ARGV or die' "$@" >/dev/null || status=$?
    echo "$status"
}
control=$(status_with_stderr_to_broken_pipe sh -c 'echo warning >&2; exit 0')
if [ "$control" != 141 ]; then
    echo "FAIL: a shell writing to the broken pipe ended with $control, not 141 (SIGPIPE)" >&2
    failures=$((failures + 1))
fi
status=$(status_with_stderr_to_broken_pipe env -u DISPLAY -u WAYLAND_DISPLAY "$program" --bogus)
if [ "$status" != 2 ]; then
    echo "FAIL: pelmora --bogus with a broken standard error ended with $status, not 2" >&2
    failures=$((failures + 1))
else
    echo "ok: a broken standard error does not end pelmora (exit 2, not SIGPIPE)"
fi

[ "$failures" = 0 ] || { echo "$failures command line checks failed" >&2; exit 1; }
