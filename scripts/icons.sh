#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG (needs rsvg-convert,
# from librsvg2-bin). The PNGs are kept in the repository so that every build,
# on every system, carries the icon; the package test checks they are current.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "pelmora-$size.png" pelmora.svg
    echo "wrote data/icons/pelmora-$size.png"
done
