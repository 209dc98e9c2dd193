#!/usr/bin/env bash
# Configures the source tree as on a machine with only the build packages: the
# folders that hold MinGW-w64, Wine, sway and weston are seen without those
# programs, and Google Benchmark's package folder not at all. The configure
# must succeed and say which parts are off and why; asked for, the Wine tests
# must fail with what they lack.
#
# without_optional_tools.sh SOURCE WORK CXX NINJA PROGRAM... -- PACKAGE_DIR...
set -euo pipefail
source=$1 work=$2 cxx=$3 ninja=$4
shift 4
programs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do programs+=("$1"); shift; done
shift || true
package_dirs=("$@")

rm -rf "$work"
trap 'rm -rf "$work"' EXIT
shown=$work/bin
mkdir -p "$shown"

# Each folder a hidden program lies in is ignored, and on PATH a copy of it
# made of links stands in its place, without the programs of that kind.
ignored=()
# Merged /usr: CMake looks in /bin as well as in /usr/bin, in /lib as in /usr/lib.
ignore() {
    ignored+=("$1")
    local alias=/${1#/usr/}
    if [ "$alias" != "$1" ] && [ "$(realpath -m "$alias")" = "$(realpath -m "$1")" ]; then
        ignored+=("$alias")
    fi
}
for folder in "${package_dirs[@]}"; do ignore "$folder"; done
folders=()
for program in "${programs[@]}"; do
    folder=$(dirname "$program")
    [[ " ${folders[*]} " == *" $folder "* ]] || folders+=("$folder")
done
for folder in "${folders[@]}"; do
    ignore "$folder"
    for entry in "$folder"/*; do
        name=${entry##*/}
        case $name in x86_64-w64-mingw32-* | wine* | sway* | weston*) continue ;; esac
        ln -sf "$entry" "$shown/$name"
    done
done
path=$shown
IFS=: read -ra entries <<<"$PATH"
for entry in "${entries[@]}"; do
    [[ " ${ignored[*]} " == *" $entry "* ]] || path+=:$entry
done

ignore_path=$(IFS=';'; echo "${ignored[*]}")
configure() {
    PATH=$path cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_MAKE_PROGRAM="$ninja" -DCMAKE_IGNORE_PATH="$ignore_path" "$@" 2>&1
}

fail() {
    echo "configure without the optional tools: $1" >&2
    echo "$output" >&2
    exit 1
}

output=$(configure) || fail "A plain configure failed:"
# CMake's feature summary: the parts off, each with why, after its heading.
off=$(sed -n '/^-- The following features have been disabled:/,/^-- /p' <<<"$output")
[ -n "$off" ] || fail "No summary says which parts are off:"
grep '^ \* ' <<<"$off"
for expected in \
    "the Windows sub-build and its Wine tests, no MinGW-w64 x86_64-w64-mingw32-g++-posix, no wine" \
    "the benchmarks, no Google Benchmark: libbenchmark-dev" \
    "the tests under Wayland, no sway, no weston" \
    "the fuzz target, PELMORA_FUZZ is OFF"; do
    grep -qxF " * $expected" <<<"$off" || fail "The summary does not say: $expected"
done

if output=$(configure -DPELMORA_WINE_TESTS=ON); then
    fail "The Wine tests were asked for without MinGW-w64 and Wine, and the configure passed:"
fi
# CMake wraps the lines of its error messages.
[[ $(tr -s ' \n' '  ' <<<"$output") == *"PELMORA_WINE_TESTS is ON but the Windows sub-build and its Wine tests cannot be built: no MinGW-w64"* ]] ||
    fail "Asked for without their tools, the Wine tests failed for another reason:"
echo "asked for, the Wine tests stop the configure"
