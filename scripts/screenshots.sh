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
