# shellcheck shell=bash
# Sourced by the scripts that run tests and the installer under Wine:
# boot_wine_prefix makes the new prefix $WINEPREFIX. A first boot was once seen
# to fail at once in a CI run, with its output thrown away; it is tried once
# more, and when that fails too, what Wine said at each attempt is shown.
boot_wine_prefix() {
    local logs=() attempt
    for attempt in 1 2; do
        logs+=("$(mktemp)")
        if wineboot -i >"${logs[-1]}" 2>&1; then
            rm -f "${logs[@]}"
            return 0
        fi
        echo "wineboot -i failed in $WINEPREFIX (attempt $attempt)" >&2
        wineserver -k >/dev/null 2>&1 || true
        rm -rf "$WINEPREFIX"
    done
    for attempt in 1 2; do
        echo "--- what wineboot -i said at attempt $attempt:" >&2
        cat "${logs[attempt - 1]}" >&2
    done
    rm -f "${logs[@]}"
    return 1
}
