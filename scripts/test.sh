#!/usr/bin/env bash
# Installs what is missing, builds Pelmora with its tests and runs every test
# headless, then builds and checks the Debian package (and, as root, installs,
# starts and purges it). Under CI (CI=true) warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELMORA_WARNINGS_AS_ERRORS=$werror
cmake --build build/test
ctest --test-dir build/test --output-on-failure --timeout 600 --parallel 4
tests/package/check.sh
