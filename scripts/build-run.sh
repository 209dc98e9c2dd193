#!/usr/bin/env bash
# Builds the Release program, without its tests, into build/run; prints the
# program's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_TESTS=OFF >&2
cmake --build build/run >&2
echo "$PWD/build/run/app/pelmora"
