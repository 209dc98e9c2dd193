#!/usr/bin/env bash
# Installs what is missing, builds Pelmora with its tests and runs every test
# headless, then builds and runs them all again under AddressSanitizer (with
# its leak checker) and UndefinedBehaviorSanitizer, then builds and checks the
# Debian package (and, as root, installs, starts and purges it). Under CI
# (CI=true) warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
# The export file lies in the build, so the end-to-end tests may write and remove it.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELMORA_WARNINGS_AS_ERRORS=$werror \
  -DPELMORA_EXPORT_PATH="$PWD/build/test/e2e-export/hklm.reg"
cmake --build build/test
# The export reader under libFuzzer, ASan and UBSan for a minute; a finding fails.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPELMORA_FUZZ=ON -DPELMORA_GUI=OFF -DPELMORA_TESTS=OFF -DPELMORA_WARNINGS_AS_ERRORS=$werror
cmake --build build/fuzz --target registry_export_fuzz
mkdir -p build/fuzz/corpus
build/fuzz/tests/fuzz/registry_export_fuzz -max_total_time=60 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/ build/fuzz/corpus tests/fuzz/seeds 2>build/fuzz/fuzz.log \
  || { tail -n 60 build/fuzz/fuzz.log >&2; exit 1; }
grep '^stat::number_of_executed_units' build/fuzz/fuzz.log
ctest --test-dir build/test --output-on-failure --timeout 600 --parallel 4

# MinGW has no AddressSanitizer, so the Windows build under Wine is left out here.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON \
  -DPELMORA_WINE_TESTS=OFF -DPELMORA_WARNINGS_AS_ERRORS=$werror \
  -DPELMORA_EXPORT_PATH="$PWD/build/sanitize/e2e-export/hklm.reg"
cmake --build build/sanitize
# Any finding ends the test program with an error, so no test passes over one.
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=report_objects=1 \
  ctest --test-dir build/sanitize --output-on-failure --timeout 600 --parallel 4

tests/package/check.sh
