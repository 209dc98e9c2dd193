#!/usr/bin/env bash
# Runs the Windows builds of the registry and process-start cases under Wine,
# against advapi32 with the fixture imported by the registry editor, and
# compares the registry results line by line with the native run.
set -euo pipefail
native_cases=$1
windows_dir=$2

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

wineboot -i >/dev/null 2>&1
"$native_cases" --write-fixture "$work/cases.reg"
wine regedit /S "$(winepath -w "$work/cases.reg")" >/dev/null 2>&1

"$native_cases" --export "$work/cases.reg" >"$work/native.txt"
wine "$windows_dir/registry_cases.exe" | tr -d '\r' >"$work/windows.txt"
if ! diff -u "$work/native.txt" "$work/windows.txt"; then
    echo "the export registry and advapi32 differ (- native, + Wine)" >&2
    exit 1
fi
echo "registry: native and Wine agree on $(grep -c ':' "$work/native.txt") lines"
tail -n1 "$work/windows.txt"

wine "$windows_dir/process_start_cases.exe" "$(winepath -w "$windows_dir/marker_helper.exe")" | tr -d '\r'
