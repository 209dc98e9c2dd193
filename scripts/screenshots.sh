#!/usr/bin/env bash
# Remakes the README's screenshots under a bare X server (needs the test
# packages: scripts/setup.sh --tests).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_TESTS=OFF
cmake --build build/run
source tests/e2e/xvfb-session.sh
start_xvfb

build/run/app/pelmora &
app_pid=$!
window=$(find_window "Pelmora everything you need to know made by Dravik")
sleep 0.5
import -window "$window" docs/main-window.png
echo "wrote docs/main-window.png"

xdotool mousemove --window "$window" 62 10 click 1
find_window "About Pelmora" >/dev/null
xdotool mousemove 0 600
sleep 0.5
import -window root -crop 724x519+0+0 +repage docs/about-window.png
echo "wrote docs/about-window.png"
