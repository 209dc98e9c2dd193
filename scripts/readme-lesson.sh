#!/usr/bin/env bash
# README.md carries the lesson of data/lesson.md between two marker lines, as
# the installed README (data/README.md.in) does through CMake: this copies it
# there, or with --check fails when README.md's copy differs.
set -euo pipefail
cd "$(dirname "$0")/.."

begin='<!-- The lesson, from data/lesson.md (scripts/readme-lesson.sh copies it). -->'
end='<!-- The end of the lesson. -->'

with_lesson() {
    awk -v begin="$begin" -v end="$end" -v lesson=data/lesson.md '
        $0 == begin { print; while ((getline line < lesson) > 0) print line; skipping = 1; next }
        $0 == end { skipping = 0 }
        !skipping' README.md
}

[ "$(grep -cxF -e "$begin" -e "$end" README.md)" = 2 ] ||
    { echo "README.md lacks the lesson's marker lines: $begin and $end" >&2; exit 1; }
case "${1:-}" in
--check)
    if ! with_lesson | diff -u --label README.md --label "README.md with data/lesson.md" README.md -; then
        echo "README.md's lesson differs from data/lesson.md: scripts/readme-lesson.sh copies it" >&2
        exit 1
    fi
    echo "README.md's lesson is data/lesson.md's"
    ;;
"")
    with_lesson >README.md.new
    mv README.md.new README.md
    ;;
*)
    echo "usage: $0 [--check]" >&2
    exit 2
    ;;
esac
