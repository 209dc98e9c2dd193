#!/usr/bin/env bash
# Installs what is missing, builds Pelmora and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec "$(scripts/build-run.sh | tail -n1)"
