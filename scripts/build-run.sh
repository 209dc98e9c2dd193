#!/usr/bin/env bash
# Builds the Release program, without its tests, into build/run (the run
# preset); prints the program's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset run >&2
cmake --build --preset run >&2
echo "$PWD/build/run/app/pelmora"
