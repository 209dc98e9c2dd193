#!/usr/bin/env bash
# Installs what is missing, builds Pelmora with its tests and runs every test
# headless, then builds and runs them all again under AddressSanitizer (with
# its leak checker) and UndefinedBehaviorSanitizer. Under CI (CI=true)
# warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELMORA_WARNINGS_AS_ERRORS=$werror
cmake --build build/test
ctest --test-dir build/test --output-on-failure --timeout 600 --parallel 4

# MinGW has no AddressSanitizer, so the Windows build under Wine is left out here.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON \
  -DPELMORA_WINE_TESTS=OFF -DPELMORA_WARNINGS_AS_ERRORS=$werror
cmake --build build/sanitize
# Any finding ends the test program with an error, so no test passes over one.
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=report_objects=1 \
  ctest --test-dir build/sanitize --output-on-failure --timeout 600 --parallel 4
