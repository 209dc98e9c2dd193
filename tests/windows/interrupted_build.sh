#!/usr/bin/env bash
# The cache the Qt for Windows build keeps (scripts/build-cache.sh), with a
# build of a moment in place of Qt's: a build killed with SIGKILL while it
# compiles leaves its scratch folder, and the next run removes it and
# finishes; a run waits for a build still going instead of removing its
# folder; the cache keeps the three entries used last.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/tests/support/wait.sh"
cache=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
    rm -rf "$cache"
}
trap cleanup EXIT

fail() {
    echo "interrupted_build: $*" >&2
    exit 1
}

# Starts a build of entry $1 in a session of its own, so that it can be
# killed as a whole; it "compiles" until the file $cache/go-$1 exists.
start_build() {
    setsid bash -c '
        set -euo pipefail
        source "$0/scripts/build-cache.sh"
        cache_lock "$1" fake
        work=$(mktemp -d "$1/.build-$2.XXXXXX")
        trap "rm -rf \"\$work\"" EXIT
        head -c 1048576 /dev/zero >"$work/object.o"
        touch "$work/compiling"
        until [ -e "$1/go-$2" ]; do sleep 0.05; done
        mkdir "$work/stage"
        echo "$2" >"$work/stage/Config"
        mv -T "$work/stage" "$1/$2"
        cache_prune "$1" 3 fake
    ' "$repo" "$cache" "$1" 2>>"$cache/messages" &
    pids+=($!)
    build_pid=$!
}

# Waits up to ten seconds for a glob of $cache to match.
wait_for() {
    wait_until -i 0.05 compgen -G "$cache/$1" ||
        fail "nothing like $1 in the cache within ten seconds"
}

build_through() {
    touch "$cache/go-$1"
    start_build "$1"
    wait "$build_pid" || fail "the build of $1 ended with exit code $?"
    [ -f "$cache/$1/Config" ] || fail "no entry $1 after its build"
}

# 1. Killed while compiling: its scratch folder stays, with nothing to remove it.
start_build first
wait_for '.build-first.*/compiling'
kill -KILL -- "-$build_pid"
wait "$build_pid" 2>/dev/null || true
compgen -G "$cache/.build-first.*" >/dev/null || fail "the killed build left no scratch folder"

# 2. The next run removes it before it starts, and names it.
start_build second
second_pid=$build_pid
wait_for '.build-second.*/compiling'
! compgen -G "$cache/.build-first.*" >/dev/null || fail "the next run left the killed build's scratch folder"
grep -q 'left by a build cut short' "$cache/messages" || fail "the removal was not reported"

# 3. A run started meanwhile waits for the lock and removes nothing.
start_build third
third_pid=$build_pid
# It says so before it waits; from then on only the lock holds it.
wait_until -i 0.05 grep -q 'waiting for the other build' "$cache/messages" ||
    fail "the third run did not wait for the lock"
compgen -G "$cache/.build-second.*/compiling" >/dev/null || fail "a run removed a running build's scratch folder"
! compgen -G "$cache/.build-third.*" >/dev/null || fail "a run started while another build held the cache"
touch "$cache/go-second" "$cache/go-third"
wait "$second_pid" || fail "the second build ended with exit code $?"
wait "$third_pid" || fail "the third build ended with exit code $?"
[ -f "$cache/second/Config" ] && [ -f "$cache/third/Config" ] || fail "the builds left no entries"
! compgen -G "$cache/.build-*" >/dev/null || fail "a finished build left its scratch folder"

# 4. The entries used last stay: "second" is used again, so "third" goes.
touch "$cache/second"
build_through fourth
build_through fifth
entries=$(cd "$cache" && ls -d */ | tr -d / | sort | tr '\n' ' ')
[ "$entries" = "fifth fourth second " ] || fail "the cache holds $entries, not the three used last"
echo "a killed build's scratch folder removed by the next run; a running one left alone; kept: $entries"
