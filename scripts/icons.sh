#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVGs (needs rsvg-convert,
# from librsvg2-bin): 16, 20, 22, 24 and 32 px from the drawings made for
# those sizes, the larger ones from pelmora.svg. Then the Windows icon with the
# sizes Windows asks for (needs icotool, from icoutils; 256 px stays a PNG
# inside it), and
# the installer's sidebar picture (needs ImageMagick). They are kept in the
# repository so that every build, on every system, carries the icon; the
# package test checks the PNGs are current.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 20 22 24 32; do
    rsvg-convert --output "pelmora-$size.png" "pelmora-$size.svg"
    echo "wrote data/icons/pelmora-$size.png"
done
for size in 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "pelmora-$size.png" pelmora.svg
    echo "wrote data/icons/pelmora-$size.png"
done
icotool --create --output pelmora.ico pelmora-16.png pelmora-20.png pelmora-24.png pelmora-32.png \
    pelmora-48.png pelmora-64.png pelmora-128.png --raw=pelmora-256.png
echo "wrote data/icons/pelmora.ico"
# The Welcome and Finish pages' picture, at the size they show it at 96 dpi:
# the icon on the light blue of its own plate. BMP3, the format NSIS takes.
convert -size 164x314 'xc:#dfe8f3' pelmora-128.png -geometry +18+48 -composite \
    -type TrueColor BMP3:../windows/sidebar.bmp
echo "wrote data/windows/sidebar.bmp"
