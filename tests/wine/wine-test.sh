#!/usr/bin/env bash
# Runs one QTest program of the Windows build under Wine; CTest's emulator for
# that build. Each run has a copy of the prefix tests/wine/wine-prefix.sh made,
# a Wine server of its own (one carried over from other runs slows a test many
# times over) and an X server of its own, for Qt's Windows platform and the
# style it gives there, on a screen of PELMORA_WINE_SCREEN pixels
# (WIDTHxHEIGHT, 1024x768 by default) at PELMORA_WINE_DPI dots per inch (96 by
# default). Under wine64 QTest prints nothing to a pipe, so it writes to a
# file, printed afterwards. The exit code is the program's.
#
# wine-test.sh PREFIX DLL_FOLDERS PROGRAM [ARGUMENT]...
# DLL_FOLDERS: the folders of the DLLs it loads, separated by colons.
set -euo pipefail
template=$1
dll_folders=$2
program=$3
shift 3
# CTest's own timeout would leave the Wine server and the copy behind.
limit=${PELMORA_WINE_TEST_SECONDS:-240}

source "$(dirname "$0")/../e2e/xvfb-session.sh"
work=$(mktemp -d "$(dirname "$template")/run.XXXXXX")
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    stop_session
    rm -rf "$work"
}
trap cleanup EXIT

# Wine sees the whole file system as drive Z:.
windows_path() {
    local path=${1//\//\\}
    printf 'Z:%s' "$path"
}

# Hard links, but the registry's own files copied: Wine writes a registry file
# that has other links in place, into the template and every later run.
cp -al "$template" "$work/prefix"
for registry in "$template"/*.reg; do
    cp --remove-destination "$registry" "$work/prefix/"
done
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPATH=
IFS=: read -ra folders <<<"$dll_folders"
for folder in "${folders[@]}"; do
    WINEPATH+="${WINEPATH:+;}$(windows_path "$folder")"
done
export WINEPATH
start_xvfb "${PELMORA_WINE_SCREEN:-}"
unset QT_QPA_PLATFORM
# A screen's dpi other than 96, as Windows' display settings set it (125 %:
# 120, 150 %: 144); read by each program at its start.
if [ -n "${PELMORA_WINE_DPI:-}" ]; then
    wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        /v LogPixels /t REG_DWORD /d "$PELMORA_WINE_DPI" /f >/dev/null 2>&1
fi

results=$work/results.txt
status=0
timeout "$limit" wine "$program" "$@" -o "$(windows_path "$results"),txt" || status=$?
if [ -f "$results" ]; then
    tr -d '\r' <"$results"
else
    echo "wine-test: $(basename "$program") wrote no results" >&2
fi
[ "$status" -eq 124 ] && echo "wine-test: $(basename "$program") did not end within $limit s" >&2
exit "$status"
