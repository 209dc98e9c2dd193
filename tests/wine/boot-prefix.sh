# shellcheck shell=bash
# Sourced by the scripts that run tests under Wine: boot_wine_prefix makes the
# new prefix $WINEPREFIX. A first boot was once seen to fail at once in a CI
# run, with its output thrown away; it is tried once more, and what Wine said
# is shown when that fails too.
boot_wine_prefix() {
    local log attempt
    log=$(mktemp)
    for attempt in 1 2; do
        if wineboot -i >"$log" 2>&1; then
            rm -f "$log"
            return 0
        fi
        echo "wineboot -i failed in $WINEPREFIX (attempt $attempt)" >&2
        wineserver -k >/dev/null 2>&1 || true
        rm -rf "$WINEPREFIX"
    done
    cat "$log" >&2
    rm -f "$log"
    return 1
}
