#!/usr/bin/env bash
# Runs the differential test of the export reader against Wine's registry
# editor and advapi32 in a fresh Wine prefix with a Wine server of its own.
#
# registry-differential.sh DIFFERENTIAL PEER [--seed SEED] [--files COUNT] [--raw]
set -euo pipefail
source "$(dirname "$0")/boot-prefix.sh"
differential=$1
peer=$2
shift 2

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

boot_wine_prefix
"$differential" "$peer" "$@"
