#!/usr/bin/env bash
# Builds Pelmora for 64-bit Windows on Debian: the trimmed Qt for MinGW-w64
# (from its cache, or afresh once), pelmora.exe against it, the program
# folder, its 64-bit installer and a portable zip of the same folder. With
# --test, also installs, drives and uninstalls that installer under Wine.
# Reports go to standard error, a line for each step and the program's
# build in steps of 10 per cent, with the full logs in build/windows-gui/*.log,
# named when a step fails; the installer's path is the last line of standard
# output. Under CI (CI=true) warnings are errors.
#
#   WINDOWS_JOBS=N        parallel jobs for the program (default: every core)
#   QT_JOBS=N             parallel jobs for Qt (default: every core)
#   PELMORA_QT_WINDOWS=D  the Qt for MinGW-w64 in D instead of the cached one
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-progress.sh
run_test=false
case "${1:-}" in
    --test) run_test=true ;;
    "") ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

# shellcheck disable=SC2034 # read by scripts/steps.sh
step_prefix=windows
source scripts/steps.sh

scripts/setup.sh --windows
step_done "packages checked"

if [ -n "${PELMORA_QT_WINDOWS:-}" ]; then
    qt_prefix=$PELMORA_QT_WINDOWS
    [ -f "$qt_prefix/lib/cmake/Qt6/Qt6Config.cmake" ] ||
        { echo "windows: PELMORA_QT_WINDOWS=$qt_prefix holds no Qt" >&2; exit 1; }
else
    qt_prefix=$(scripts/build-qt-windows.sh | tail -n1)
fi
step_done "Qt for Windows ready ($qt_prefix)"

build=build/windows-gui
mkdir -p "$build"
PELMORA_QT_WINDOWS=$qt_prefix cmake --preset windows-gui >"$build/configure.log" 2>&1 ||
    { tail -n 40 "$build/configure.log" >&2; echo "windows: configure failed; its log: $build/configure.log" >&2; exit 1; }
set +e
cmake --build --preset windows-gui --parallel "${WINDOWS_JOBS:-$(nproc)}" 2>&1 | tee "$build/build.log" |
    build_progress windows "$(date +%s)"
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
    grep -B2 -A20 -m3 'FAILED\|error:' "$build/build.log" >&2 || tail -n 40 "$build/build.log" >&2
    echo "windows: the build of pelmora.exe failed; its log: $build/build.log" >&2
    exit 1
fi
step_done "pelmora.exe built"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
title=$(sed -n 's/^PELMORA_TITLE:STRING=//p' "$build/CMakeCache.txt")
folder="$build/program/$title"
rm -rf "$build/program"
cmake --install "$build" --prefix "$folder" --strip >/dev/null
step_done "program folder $folder gathered"

# The uninstaller removes what the installer put there, by name, deepest first.
lists="$build/installer"
(
    cd "$folder"
    find . -mindepth 1 -type d | sort | sed 's|^\./||' >"$OLDPWD/$lists/folders.txt"
    find . -type f | sort | sed 's|^\./||' >"$OLDPWD/$lists/files.txt"
)
{
    echo 'SetOutPath "$INSTDIR"'
    while read -r file; do
        [ "${file%/*}" = "$file" ] && echo "File \"$PWD/$folder/$file\""
    done <"$lists/files.txt"
    while read -r dir; do
        echo "SetOutPath \"\$INSTDIR\\${dir//\//\\}\""
        while read -r file; do
            [ "${file%/*}" = "$dir" ] && echo "File \"$PWD/$folder/$file\""
        done <"$lists/files.txt"
    done <"$lists/folders.txt"
    echo 'SetOutPath "$INSTDIR"'
} >"$lists/install-files.nsh"
{
    while read -r file; do echo "Delete \"\$INSTDIR\\${file//\//\\}\""; done <"$lists/files.txt"
    sort -r "$lists/folders.txt" | while read -r dir; do echo "RMDir \"\$INSTDIR\\${dir//\//\\}\""; done
} >"$lists/uninstall-files.nsh"
# make_installer OUTFILE [MAKENSIS_OPTION...]
make_installer() {
    local outfile=$1
    shift
    makensis -V2 -DPROGRAM_DIR="$PWD/$folder" -DFILE_LISTS="$PWD/$lists" -DOUTFILE="$outfile" "$@" \
        "$lists/pelmora.nsi" >"$build/installer.log" 2>&1 ||
        { cat "$build/installer.log" >&2; echo "windows: makensis failed; its log: $build/installer.log" >&2; exit 1; }
}
installer="$PWD/$build/pelmora-$version-windows-x64-setup.exe"
make_installer "$installer"
step_done "installer made"

zip_file="$PWD/$build/pelmora-$version-windows-x64.zip"
rm -f "$zip_file"
(cd "$build/program" && zip -q -r -X "$zip_file" "$title")
step_done "portable zip made"

echo "windows: Qt prefix $(du -sh "$qt_prefix" | cut -f1), program folder $(du -sh "$folder" | cut -f1)," \
    "installer $(du -h "$installer" | cut -f1), zip $(du -h "$zip_file" | cut -f1)" >&2
echo "windows: zip $zip_file" >&2

if $run_test; then
    # The upgrade and downgrade tests' older installer: the same script and
    # folder with a lower version, compressed with zlib, five times faster
    # to make than with LZMA.
    older_version=0.9.0
    mkdir -p "$build/older"
    older="$PWD/$build/older/pelmora-$older_version-windows-x64-setup.exe"
    make_installer "$older" -DVERSION="$older_version" "-XSetCompressor /FINAL zlib"
    # The captions, words and twips the test looks for, as the native test
    # build writes them from the design's tables.
    if [ -z "${PELMORA_DESIGN:-}" ]; then
        cmake --preset test >"$build/design-values.log" 2>&1 &&
            cmake --build --preset test --target design_values_for_shell_tests \
                --parallel "${WINDOWS_JOBS:-$(nproc)}" >>"$build/design-values.log" 2>&1 ||
            { tail -n 40 "$build/design-values.log" >&2; echo "windows: the design's values were not built; its log: $build/design-values.log" >&2; exit 1; }
        export PELMORA_DESIGN=$PWD/build/test/tests/design-values.txt
        step_done "design values written"
    fi
    tests/windows/installer.sh "$installer" "$older" >&2
    step_done "installer tested under Wine"
fi
echo "$installer"
