# shellcheck shell=bash
# Sourced by the shell tests: the one way they wait for something to happen.

# wait_until [-t SECONDS] [-i INTERVAL] COMMAND [ARGUMENT...]
# Runs the command in this shell, its output dropped, until it succeeds: at
# once, then every INTERVAL seconds (0.1 by default) for SECONDS (10 by
# default) of the clock, however long each try takes. False when it never
# succeeded. A shell function may note what it found in a variable.
wait_until() {
    local seconds=10 interval=0.1 deadline
    while [ $# -gt 0 ]; do
        case $1 in
        -t) seconds=$2; shift 2 ;;
        -i) interval=$2; shift 2 ;;
        *) break ;;
        esac
    done
    deadline=$(( ${EPOCHREALTIME/./} + seconds * 1000000 ))
    until "$@" >/dev/null 2>&1; do
        [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
        sleep "$interval"
    done
}
