#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG (needs rsvg-convert,
# from librsvg2-bin), and the Windows icon with the sizes Windows asks for
# (needs icotool, from icoutils; 256 px stays a PNG inside it). They are kept
# in the repository so that every build, on every system, carries the icon;
# the package test checks the PNGs are current.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "pelmora-$size.png" pelmora.svg
    echo "wrote data/icons/pelmora-$size.png"
done
small=$(mktemp -d)
trap 'rm -rf "$small"' EXIT
for size in 16 24 32; do
    rsvg-convert --width "$size" --height "$size" --output "$small/$size.png" pelmora.svg
done
icotool --create --output pelmora.ico "$small/16.png" "$small/24.png" "$small/32.png" \
    pelmora-48.png pelmora-64.png pelmora-128.png --raw=pelmora-256.png
echo "wrote data/icons/pelmora.ico"
