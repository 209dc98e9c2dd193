#!/usr/bin/env bash
# Installs what is missing, builds Pelmora with its tests and runs every test
# headless, runs the export reader's fuzz target for a minute, builds and runs
# every test again with Clang under AddressSanitizer (with its leak checker)
# and UndefinedBehaviorSanitizer, builds and checks the Debian package (and, as
# root, installs, starts and purges it), builds the Windows program and its
# installer and tests that under Wine, and runs the widget tests built for
# Windows under Wine. Each is a workflow preset of CMakePresets.json. Under CI
# (CI=true) warnings are errors. Prints the time each step took.
set -euo pipefail
cd "$(dirname "$0")/.."

step_prefix="test"
source scripts/steps.sh
trap print_step_times EXIT

fuzz() {
    cmake --workflow --preset fuzz
    grep '^stat::number_of_executed_units' build/fuzz/fuzz.log
}

# The Qt for MinGW-w64 the Windows build links: PELMORA_QT_WINDOWS, or the one
# scripts/windows.sh left in its cache.
windows_widget_tests() {
    if [ -z "${PELMORA_QT_WINDOWS:-}" ]; then
        local cache=${XDG_CACHE_HOME:-$HOME/.cache}/pelmora/qt-windows
        PELMORA_QT_WINDOWS=$(ls -dt "$cache"/*/ 2>/dev/null | head -n1)
    fi
    if [ -z "$PELMORA_QT_WINDOWS" ] || [ ! -d "$PELMORA_QT_WINDOWS" ]; then
        if [ "${CI:-}" = "true" ]; then
            echo "test: no Qt for MinGW-w64 to build the Windows tests against" >&2
            return 1
        fi
        echo "test: skipping the Windows widget tests: no Qt for MinGW-w64" \
            "(scripts/windows.sh builds it, or set PELMORA_QT_WINDOWS to its prefix)"
        return 0
    fi
    echo "test: Qt for MinGW-w64 in $PELMORA_QT_WINDOWS"
    export PELMORA_QT_WINDOWS
    cmake --workflow --preset windows
}

step "setup" scripts/setup.sh --tests
step "Debug build and tests" cmake --workflow --preset test
step "fuzz target for 60 s" fuzz
step "sanitizer build and tests" cmake --workflow --preset sanitize
step "Debian package" tests/package/check.sh
# Start-up and memory of the packaged Release build against a bare window's,
# printed; fails only when it cannot measure.
step "start-up ratio" scripts/startup-ratio.py build/package/app/pelmora build/test/tests/bare_window 31
step "Windows program, installer and its test" scripts/windows.sh --test
step "Windows widget tests" windows_widget_tests
