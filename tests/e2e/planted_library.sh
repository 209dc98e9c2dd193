#!/usr/bin/env bash
# The program must find its libraries only where the system keeps them: a
# library planted in the current directory is never tried, and its RUNPATH
# holds no empty (the current directory) or relative entry.
set -euo pipefail
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

runpath=$(readelf -d "$program" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
if [ -n "$runpath" ]; then
    IFS=: read -ra entries <<<"$runpath:"
    for entry in "${entries[@]}"; do
        case $entry in
            /* | '$ORIGIN' | '$ORIGIN/'*) ;;
            *) echo "RUNPATH [$runpath] has the entry '$entry'" >&2; exit 1 ;;
        esac
    done
fi
echo "RUNPATH: [${runpath}]"

# Garbage, so that loading it would end the program at once.
echo "not a library" >"$scratch/libQt6Widgets.so.6"
cd "$scratch"
status=0
output=$(env -u LD_LIBRARY_PATH -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=libs \
    LD_DEBUG_OUTPUT="$scratch/loader" "$program" --version) || status=$?
[ "$status" = 0 ] || { echo "pelmora --version ended with $status beside a planted library" >&2; exit 1; }
[[ $output == "pelmora "* ]] || { echo "pelmora --version printed '$output'" >&2; exit 1; }

tried=$(cat "$scratch"/loader.* | grep -o 'trying file=.*' | sed 's/trying file=//')
relative=$(grep -v '^/' <<<"$tried" || true)
if [ -n "$relative" ]; then
    echo "the loader tried files relative to the current directory:" >&2
    echo "$relative" >&2
    exit 1
fi
widgets=$(cat "$scratch"/loader.* | grep -o 'calling init: .*libQt6Widgets\.so\.6' | sed 's/calling init: //')
case $widgets in
    /*) echo "libQt6Widgets.so.6 loaded from $widgets, the planted one never tried" ;;
    *) echo "libQt6Widgets.so.6 was not loaded from an absolute path: '$widgets'" >&2; exit 1 ;;
esac
