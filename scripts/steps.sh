# shellcheck shell=bash
# Sourced by scripts/test.sh and scripts/windows.sh: under CI (CI=true)
# warnings are errors, and each step reports the seconds it took, as
# "$step_prefix: STEP in N s" on standard error; print_step_times lists them.

PELMORA_WARNINGS_AS_ERRORS=OFF
[ "${CI:-}" = "true" ] && PELMORA_WARNINGS_AS_ERRORS=ON
export PELMORA_WARNINGS_AS_ERRORS

step_times=()
step_started=$SECONDS
step_name=

# Ends the step that began when the last one ended (or the script started).
step_done() {
    local took=$((SECONDS - step_started))
    step_times+=("$(printf '%-40s %5d s' "$1" "$took")")
    echo "${step_prefix:-step}: $1 in $took s" >&2
    step_started=$SECONDS
    step_name=
}

# Runs a command as the step $1.
step() {
    step_name=$1
    shift
    step_started=$SECONDS
    echo "== $step_name"
    "$@"
    step_done "$step_name"
}

# The time of each step so far, and of the one that failed, if any.
print_step_times() {
    [ -n "$step_name" ] &&
        step_times+=("$(printf '%-40s %5d s  (failed)' "$step_name" $((SECONDS - step_started)))")
    [ ${#step_times[@]} -eq 0 ] && return
    echo "== time of each step"
    printf '%s\n' "${step_times[@]}"
}
