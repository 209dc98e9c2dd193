#!/usr/bin/env bash
# Holds the tracked files to their linters: "shell" runs ShellCheck at warning
# level on every shell script (sourced helpers included, followed as
# .shellcheckrc says), "cpp" clang-format 14 with the repository's
# .clang-format on every C++ file. A missing linter skips the test, and under
# CI (CI=true) fails it.
set -euo pipefail
kind=$1 source=$2
cd "$source"

needs() {
    command -v "$1" >/dev/null && return 0
    if [ "${CI:-}" = "true" ]; then
        echo "no $1 to check with (scripts/setup.sh --tests installs it)" >&2
        exit 1
    fi
    echo "skipped: no $1 (scripts/setup.sh --tests installs it)"
    exit 77
}

case "$kind" in
shell)
    needs shellcheck
    mapfile -t files < <(git ls-files -- '*.sh'; git grep -lE '^#!.*\b(ba)?sh$' -- ':!*.sh')
    shellcheck -S warning -f gcc "${files[@]}"
    echo "ShellCheck finds nothing at warning level in ${#files[@]} files"
    ;;
cpp)
    needs clang-format-14
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
    clang-format-14 --dry-run --Werror "${files[@]}"
    echo "clang-format-14 leaves all ${#files[@]} files as they are"
    ;;
*)
    echo "usage: $0 shell|cpp SOURCE_DIR" >&2
    exit 2
    ;;
esac
