#!/usr/bin/env bash
# Runs the Windows builds of the registry, export file and process-start cases
# under Wine. The registry cases run against advapi32 with the fixture imported
# by the registry editor, and against the export reader with the same fixture;
# both must agree line by line with the native run.
set -euo pipefail
source "$(dirname "$0")/boot-prefix.sh"
native_cases=$1
windows_dir=$2

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

boot_wine_prefix
mkdir "$work/fixtures"
"$native_cases" --write-fixtures "$work/fixtures"
fixtures=$(winepath -w "$work/fixtures")
wine regedit /S "$fixtures\\cases.reg" >/dev/null 2>&1
wine regedit /S "$fixtures\\zero.reg" >/dev/null 2>&1

"$native_cases" --export "$work/fixtures" >"$work/native.txt"
compare() {
    if ! diff -u "$work/native.txt" "$work/$1.txt"; then
        echo "the native export reader and $2 differ (- native, + Wine)" >&2
        exit 1
    fi
    echo "registry: native and $2 agree on $(grep -c ':' "$work/native.txt") lines"
    tail -n1 "$work/$1.txt"
}
# A failed check is shown by the comparison of the lines.
wine "$windows_dir/registry_cases.exe" | tr -d '\r' >"$work/advapi32.txt" || true
compare advapi32 "advapi32 under Wine"
wine "$windows_dir/registry_cases.exe" --export "$fixtures" | tr -d '\r' >"$work/export.txt" || true
compare export "the export reader under Wine"

wine "$windows_dir/export_file_cases.exe" | tr -d '\r'
wine "$windows_dir/process_start_cases.exe" "$(winepath -w "$windows_dir/marker_helper.exe")" | tr -d '\r'
