# shellcheck shell=bash
# Sourced by scripts/build-qt-windows.sh (and its test): a cache of finished
# builds, each in a folder named by its key. A build works in a scratch folder
# ".build-*" beside them and renames its result into place only when done,
# so a build cut short is never taken for a finished one.

# Takes the cache's lock, waiting while another build holds it, and keeps it
# until this shell and every process it started have ended: a build's
# compilers still running after its script was killed still hold it. Holding
# it, removes the scratch folders that builds which died left behind.
# $1: the cache folder; $2: the name the messages start with.
cache_lock() {
    local cache=$1 name=$2 stale
    mkdir -p "$cache"
    exec {cache_lock_fd}>"$cache/.lock"
    if ! flock --nonblock "$cache_lock_fd"; then
        echo "$name: waiting for the other build in $cache to end" >&2
        flock "$cache_lock_fd"
    fi
    for stale in "$cache"/.build-*; do
        [ -e "$stale" ] || continue
        echo "$name: removing $(du -sh "$stale" | cut -f1) left by a build cut short: $stale" >&2
        rm -rf "$stale"
    done
}

# Keeps the $2 entries of cache $1 used last (by their folders' times, which
# a use touches), and removes the others. Only with the cache's lock held.
# $3: the name the messages start with.
cache_prune() {
    local cache=$1 keep=$2 name=$3 entry
    while read -r entry; do
        [ -n "$entry" ] || continue
        echo "$name: removing the older entry ${entry%/}" >&2
        rm -rf "$entry"
    done < <(ls -dt "$cache"/*/ 2>/dev/null | tail -n +$((keep + 1)))
}
