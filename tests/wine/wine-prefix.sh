#!/usr/bin/env bash
# Makes the Wine prefix each widget test of the Windows build runs in a copy
# of (tests/wine/wine-test.sh), once, and again only when Wine or this script
# changes.
#
# wine-prefix.sh PREFIX
set -euo pipefail
source "$(dirname "$0")/boot-prefix.sh"
prefix=$(realpath -m "$1")
key="$(wine --version 2>/dev/null) $(sha256sum <"$0" | cut -c1-16)"
if [ "$(cat "$prefix/.made-for" 2>/dev/null)" = "$key" ]; then
    echo "the Wine prefix is ready: $prefix"
    exit 0
fi

rm -rf "$prefix" "$prefix.new"
mkdir -p "$(dirname "$prefix")"
export WINEPREFIX=$prefix.new WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
boot_wine_prefix
# Windows' dialog font. Wine maps "MS Shell Dlg" and "MS Shell Dlg 2" to it and
# takes it for its message font, Qt's default, but Debian's Wine does not find
# fonts-wine's copy where it is installed; without it both come out as a serif
# host font.
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
# Without a window manager, a managed window waits for one at every map and
# unmap: seconds for each window a test shows.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
echo "$key" >"$WINEPREFIX/.made-for"
mv "$WINEPREFIX" "$prefix"
echo "made the Wine prefix $prefix"
