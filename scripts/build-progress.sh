# shellcheck shell=bash
# Sourced by the build scripts: a build's progress as a line every 10 per
# cent, read from ninja's "[done/total]" lines on standard input; the lines go
# to standard error, each starting with $1. $2: the build's start (date +%s).
build_progress() {
    awk -v name="$1" -v start="$2" '
        match($0, /^\[[0-9]+\/[0-9]+\]/) {
            split(substr($0, 2, RLENGTH - 2), n, "/")
            percent = int(100 * n[1] / n[2])
            if (percent >= next_report) {
                printf "%s: %3d%% (%d/%d steps, %d s)\n", name, percent, n[1], n[2], systime() - start > "/dev/stderr"
                next_report = percent - percent % 10 + 10
            }
        }'
}
