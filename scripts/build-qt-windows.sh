#!/usr/bin/env bash
# Cross-builds a trimmed Qt for 64-bit Windows (MinGW-w64, posix threads) from
# Debian's own qt6-base source, the version of the host's Qt, whose tools (moc,
# rcc, uic) it uses. The installed prefix is kept in a cache outside the clone,
# keyed by that version, the MinGW g++ version and the hash of this script and
# of the toolchain file Qt is configured with, and reused while the key
# matches. The cache keeps the entries used last; a build cut short leaves a
# scratch folder that the next run removes. The last build's logs stay in the
# cache's .logs folder. Prints the prefix as its last line.
#
#   QT_JOBS=N   parallel compile jobs (default: every core)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
script="$repo/scripts/$(basename "$0")"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
source "$repo/scripts/build-cache.sh"
source "$repo/scripts/build-progress.sh"
# Enough for switching between a few branches without a rebuild.
keep_entries=3

version=$(dpkg-query -W -f '${Version}' qt6-base-dev)
gxx_version=$(dpkg-query -W -f '${Version}' g++-mingw-w64-x86-64-posix)
inputs_hash=$(cat "$script" "$toolchain" | sha256sum | cut -c1-12)
key="${version//[^A-Za-z0-9.+-]/_}-mingw${gxx_version//[^A-Za-z0-9.+-]/_}-$inputs_hash"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/pelmora/qt-windows"
prefix="$cache/$key"

if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    touch "$prefix" 2>/dev/null || true
    echo "qt-windows: cached" >&2
    echo "$prefix"
    exit 0
fi

cache_lock "$cache" qt-windows
# Another build may have made it while this one waited.
if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    touch "$prefix" 2>/dev/null || true
    echo "qt-windows: built meanwhile by the other build" >&2
    echo "$prefix"
    exit 0
fi

jobs=${QT_JOBS:-$(nproc)}
echo "qt-windows: no Qt for Windows in $cache yet: building Qt $version from Debian's source" >&2
echo "qt-windows: once, with $jobs jobs (QT_JOBS); docs/windows.md gives the times measured" >&2

work=$(mktemp -d "$cache/.build-$key.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The last build's logs, kept beside the cache's entries.
logs="$cache/.logs"
mkdir -p "$logs"
rm -f "$logs"/*.log
failed() {
    echo "qt-windows: $1 failed; its log: $2" >&2
    exit 1
}

# A private apt configuration with the source entries of the system's own
# archive, for the release and its updates and security suites, where the
# installed binaries may come from; the system's apt state stays untouched.
. /etc/os-release
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts"
{
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] || continue
        awk -v release="$VERSION_CODENAME" '
            $1 == "deb" { n = 2; if ($2 ~ /^\[/) { opts = ""; while ($n !~ /\]$/) opts = opts $(n++) " "; opts = opts $(n++) }
                          else opts = ""
                          suite = $(n + 1)
                          if (suite == release || index(suite, release "-") == 1)
                              print "deb-src " opts " " $n " " suite " main" }' "$list"
    done
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] || continue
        awk -v release="$VERSION_CODENAME" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no")
                    for (s = 1; s <= split(suites, suite, " "); s++)
                        if (suite[s] == release || index(suite[s], release "-") == 1)
                            for (i = 1; i <= split(uris, u, " "); i++)
                                print "deb-src " (signed != "" ? "[signed-by=" signed "] " : "") u[i] " " suite[s] " main"
                types = uris = suites = signed = enabled = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            { field = tolower($1); sub(/:$/, "", field); $1 = ""; sub(/^ +/, "") }
            field == "types" { types = $0 } field == "uris" { uris = $0 } field == "suites" { suites = $0 }
            field == "signed-by" { signed = $0 } field == "enabled" { enabled = tolower($0) }
            END { flush() }' "$sources"
    done
} | sort -u >"$work/apt/sources.list"
[ -s "$work/apt/sources.list" ] || { echo "qt-windows: no apt source for $VERSION_CODENAME" >&2; exit 1; }
apt_private=(-o Dir::Etc::sourcelist="$work/apt/sources.list" -o Dir::Etc::sourceparts="$work/apt/parts"
    -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" -o APT::Sandbox::User=root)

stamp() { date +%s; }
start=$(stamp)
echo "qt-windows: fetching the source of qt6-base $version" >&2
apt-get "${apt_private[@]}" -qq update >&2
(cd "$work" && apt-get "${apt_private[@]}" -qq source "qt6-base=$version" >"$logs/source.log" 2>&1) ||
    { tail -n 30 "$logs/source.log" >&2; failed "fetching the source" "$logs/source.log"; }
source_dir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
echo "qt-windows: source fetched in $(($(stamp) - start)) s" >&2

# Only what the program and its tests use. Direct2D goes with DirectWrite 3,
# or the platform plugin fails to link; tablet events need wintab, which
# Debian's source leaves out.
features_off=(pkg_config network sql dbus printsupport concurrent xml opengl vulkan zstd
    freetype jpeg gif tabletevent direct2d directwrite3 sessionmanager
    textodfwriter textmarkdownreader textmarkdownwriter androiddeployqt windeployqt
    system_zlib system_pcre2 system_harfbuzz system_png system_doubleconversion)
features_on=(accessibility testlib widgets style_fusion style_windows style_windowsvista)
cmake_args=()
for feature in "${features_off[@]}"; do cmake_args+=("-DFEATURE_$feature=OFF"); done
for feature in "${features_on[@]}"; do cmake_args+=("-DFEATURE_$feature=ON"); done

configure_start=$(stamp)
echo "qt-windows: configuring" >&2
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DINPUT_opengl=no "${cmake_args[@]}" >"$logs/configure.log" 2>&1 ||
    { tail -n 60 "$logs/configure.log" >&2; failed "configuring" "$logs/configure.log"; }
echo "qt-windows: configured in $(($(stamp) - configure_start)) s; compiling" >&2

# Progress every 10 per cent; the whole log only when the build fails.
build_start=$(stamp)
set +e
cmake --build "$work/build" --parallel "$jobs" 2>&1 | tee "$logs/build.log" | build_progress qt-windows "$build_start"
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
    grep -B2 -A20 -m3 'FAILED\|error:' "$logs/build.log" >&2 || tail -n 60 "$logs/build.log" >&2
    failed "the build" "$logs/build.log"
fi

DESTDIR="$work/stage" cmake --install "$work/build" >"$logs/install.log" 2>&1 ||
    { tail -n 30 "$logs/install.log" >&2; failed "the install" "$logs/install.log"; }
mv -T "$work/stage$prefix" "$prefix"
echo "qt-windows: built in $(($(stamp) - start)) s; $(du -sh "$prefix" | cut -f1) in $prefix" >&2
cache_prune "$cache" "$keep_entries" qt-windows
echo "$prefix"
