# shellcheck shell=bash
# Sourced by the Windows tests, after tests/e2e/xvfb-session.sh: a private
# Wine prefix with a wineserver of its own, removed again on exit.
source "$(dirname "${BASH_SOURCE[0]}")/../wine/boot-prefix.sh"

start_wine() {
    wine_home=$(mktemp -d)
    export WINEPREFIX="$wine_home/prefix" WINEDEBUG=-all
    # No Mono or Gecko install prompts, and no menu entries on the host for
    # the shortcuts an installer makes.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    # The Linux sessions' platform choice would be the Windows program's too.
    unset QT_QPA_PLATFORM
    boot_wine_prefix || return 1
    # Wine's "MS Shell Dlg" is Tahoma, as on Windows, but a font kept outside
    # the prefix lists no writing system to Qt, which then takes a serif one.
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/"
}

stop_wine() {
    [ -n "${wine_home:-}" ] || return 0
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$wine_home"
    wine_home=
}

# Prints registry key $1 (and only value $2, if given) as Wine's reg shows it;
# false when it is not there.
registry_query() {
    local output
    output=$(wine reg query "$1" ${2:+/v "$2"} 2>/dev/null) || return 1
    tr -d '\r' <<<"$output"
}

# Waits up to $2 seconds for a window whose caption is exactly $1; prints its
# id. A program's first start in a new prefix can take Wine a while on a
# busy machine.
find_window_within() {
    find_window "$1" "$2"
}
