#!/usr/bin/env bash
# Builds the Release package in build/package and checks it as a distribution
# would: its files, the desktop entry, the AppStream data, the manual page,
# lintian and the hardening of the built and packaged program. Then, as root,
# installs it, starts the installed program under a bare X server, presses
# "System Info..." without and with the system information tool it
# recommends, upgrades it over an edited registry export, which must stay,
# and purges it, leaving nothing behind. Needs the test packages
# (scripts/setup.sh --tests).
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
build=build/package
id=com.example.pelmora
export PELMORA_WARNINGS_AS_ERRORS=OFF
[ "${CI:-}" = "true" ] && PELMORA_WARNINGS_AS_ERRORS=ON

step() { echo "== package: $*"; }
fail() { echo "package check failed: $*" >&2; exit 1; }

step "building the Release package"
rm -f "$build"/*.deb
cmake --workflow --preset package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/pelmora_${version}_amd64.deb
[ -f "$deb" ] || fail "cpack made no $deb: $(ls "$build"/*.deb 2>&1)"
# The captions the scripts that drive the installed program look for, as the
# test build writes them from the design's tables.
if [ -z "${PELMORA_DESIGN:-}" ]; then
    cmake --preset test >/dev/null
    cmake --build --preset test --target design_values_for_shell_tests >/dev/null
    export PELMORA_DESIGN=$source/build/test/tests/design-values.txt
fi

scratch=$(mktemp -d)
installed=
# The recommended packages this check installed, purged again at the end.
recommended_installed=()
cleanup() {
    if [ -n "$installed" ]; then
        apt-get purge -y -o DPkg::Lock::Timeout=600 pelmora >/dev/null 2>&1 || true
    fi
    if [ ${#recommended_installed[@]} -gt 0 ]; then
        apt-get purge -y -o DPkg::Lock::Timeout=600 "${recommended_installed[@]}" >/dev/null 2>&1 || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

step "file list"
export_file=/etc/pelmora/hklm.reg
expected_files=(
    ".$export_file"
    "./usr/bin/pelmora"
    "./usr/share/applications/$id.desktop"
    "./usr/share/doc/pelmora/LICENSE"
    "./usr/share/doc/pelmora/README.md"
    "./usr/share/doc/pelmora/changelog.gz"
    "./usr/share/doc/pelmora/copyright"
    "./usr/share/icons/hicolor/128x128/apps/$id.png"
    "./usr/share/icons/hicolor/16x16/apps/$id.png"
    "./usr/share/icons/hicolor/22x22/apps/$id.png"
    "./usr/share/icons/hicolor/24x24/apps/$id.png"
    "./usr/share/icons/hicolor/256x256/apps/$id.png"
    "./usr/share/icons/hicolor/32x32/apps/$id.png"
    "./usr/share/icons/hicolor/48x48/apps/$id.png"
    "./usr/share/icons/hicolor/64x64/apps/$id.png"
    "./usr/share/icons/hicolor/scalable/apps/$id.svg"
    "./usr/share/man/man1/pelmora.1.gz"
    "./usr/share/metainfo/$id.metainfo.xml"
)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$scratch/files"
printf '%s\n' "${expected_files[@]}" | sort >"$scratch/expected"
diff -u "$scratch/expected" "$scratch/files" || fail "the package's files differ from the list above"
dpkg-deb -f "$deb" Package Version Architecture Section Priority Maintainer Depends Recommends
[ "$(dpkg-deb -I "$deb" conffiles)" = "$export_file" ] ||
    fail "the package's conffiles are '$(dpkg-deb -I "$deb" conffiles 2>&1)', not $export_file"
# The system information tool the shipped export names.
tool=$(sed -n 's/^"PATH"="\(.*\)"\r\{0,1\}$/\1/p' data/hklm.reg)
read -ra recommended < <(dpkg-deb -f "$deb" Recommends | tr -d ',')
root=$scratch/root
dpkg-deb -x "$deb" "$root"
file "$root/usr/bin/pelmora" | grep -q 'ELF 64-bit LSB pie executable.*, stripped' ||
    fail "/usr/bin/pelmora is $(file -b "$root/usr/bin/pelmora")"
for size in $(sed -n 's/^set(PELMORA_ICON_SIZES \(.*\))$/\1/p' CMakeLists.txt); do
    file -b "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" |
        grep -q "^PNG image data, $size x $size," || fail "the ${size}px icon is not a ${size}px PNG"
done
for png in data/icons/pelmora-*.png; do
    size=${png##*-}
    size=${size%.png}
    svg=data/icons/pelmora-$size.svg
    [ -f "$svg" ] || svg=data/icons/pelmora.svg
    rsvg-convert --width "$size" --height "$size" "$svg" >"$scratch/icon.png"
    compare -metric AE -fuzz 2% "$scratch/icon.png" "data/icons/pelmora-$size.png" null: 2>/dev/null ||
        fail "data/icons/pelmora-$size.png is not the SVG's rendering: run scripts/icons.sh"
done
echo "files as listed; icons current"
readme=$root/usr/share/doc/pelmora/README.md
! grep -nE '!\[|\]\(|\.png|@[A-Z_]+@|\bCI\b|[Bb]enchmark|scripts/|ctest' "$readme" ||
    fail "the installed README is not a user's: pictures, links or what only developers need"
echo "the installed README is a user's"

step "desktop entry and AppStream data"
desktop_report=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1) ||
    fail "desktop-file-validate: $desktop_report"
[ -z "$desktop_report" ] || fail "desktop-file-validate: $desktop_report"
appstream_report=$(appstreamcli validate-tree --no-net "$root" 2>&1) ||
    fail "appstreamcli: $appstream_report"
! grep -E '^ *[EW]: ' <<<"$appstream_report" || fail "appstreamcli reports the above"
echo "$appstream_report"

step "manual page"
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/pelmora.1.gz" \
    >/dev/null 2>"$scratch/man-warnings"
[ ! -s "$scratch/man-warnings" ] || fail "man warns: $(cat "$scratch/man-warnings")"
echo "man -l renders it without warnings"

step "lintian"
status=0
lintian --fail-on error --display-info "$deb" >"$scratch/lintian" 2>&1 || status=$?
grep -v '^running with root privileges' "$scratch/lintian" || true
[ "$status" = 0 ] || fail "lintian reports errors"

step "hardening"
# Debian 12's C start files carry no CET marks, so no program linked there is
# marked (its own /usr/bin/ls neither); the objects built here are checked
# instead. Fortify checks are only emitted where a size is not known at compile
# time, and this program has no such call; stack clash probes only where a
# stack frame can outgrow a page, and no function here has such a frame
# (hardening-check reads "unknown", as for /usr/bin/ls): for both, the compile
# commands are checked.
hardening-check --nocfprotection --nofortify "$build/app/pelmora" "$root/usr/bin/pelmora"
while read -r object; do
    readelf -n "$object" | grep -q 'x86 feature: IBT, SHSTK' || fail "$object is not built with -fcf-protection"
done < <(find "$build" -path '*/CMakeFiles/*.dir/*' -name '*.o')
for flag in -fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2 -fcf-protection; do
    missing=$(grep '"command"' "$build/compile_commands.json" | grep -cv -- "$flag" || true)
    [ "$missing" = 0 ] || fail "$missing compile commands lack $flag"
done
echo "every object has IBT and SHSTK marks; every compile has fortify, the stack protector and stack clash protection"
for binary in "$build/app/pelmora" "$root/usr/bin/pelmora"; do
    runpath=$(readelf -d "$binary" | grep -E '\((RUNPATH|RPATH)\)' || true)
    [ -z "$runpath" ] || fail "$binary has $runpath"
done
echo "neither the built nor the packaged program has a RUNPATH"

if [ "$(id -u)" != 0 ]; then
    # CI runs as root: there a missing install step is a fault, not a skip.
    [ "${CI:-}" != "true" ] || fail "not root under CI: the package cannot be installed, started and purged"
    step "not root: the package is not installed, started and purged"
    exit 0
fi

step "install"
apt-get install -y -o DPkg::Lock::Timeout=600 --no-install-recommends "$source/$deb" >"$scratch/apt.log" 2>&1 ||
    fail "apt-get install: $(tail -n 20 "$scratch/apt.log")"
installed=yes
dpkg-query -L pelmora >"$scratch/installed"
for file in "${expected_files[@]}"; do
    grep -qx "${file#.}" "$scratch/installed" || fail "dpkg -L does not list ${file#.}"
    [ -f "${file#.}" ] || fail "${file#.} is not installed"
done
icon=$(sed -n 's/^Icon=//p' "/usr/share/applications/$id.desktop")
ls /usr/share/icons/hicolor/*/apps/"$icon".png >/dev/null || fail "the menu entry's icon $icon is not installed"
[ "$(/usr/bin/pelmora --version)" = "pelmora $version" ] || fail "/usr/bin/pelmora --version: $(/usr/bin/pelmora --version)"
echo "installed; the menu entry's icon $icon is there; /usr/bin/pelmora --version says pelmora $version"

step "start the installed program"
read -ra window_icon_sizes < <(sed -n 's/^set(PELMORA_WINDOW_ICON_SIZES \(.*\))$/\1/p' "$source/CMakeLists.txt")
(cd "$scratch" && PELMORA_DESKTOP_ENTRY=/usr/share/applications/$id.desktop \
    bash "$source/tests/e2e/window_icon.sh" /usr/bin/pelmora "${window_icon_sizes[@]}")

step "System Info... without and with the recommended ${recommended[*]}"
dpkg-query -W -f='${Conffiles}\n' pelmora | grep -q "^ $export_file " ||
    fail "dpkg does not keep $export_file as a conffile: $(dpkg-query -W -f='${Conffiles}' pelmora)"
if [ -e "$tool" ]; then
    echo "$tool was installed before: the message without it is not checked here"
else
    (cd "$scratch" && bash "$source/tests/e2e/system_info_button.sh" /usr/bin/pelmora message)
fi
for package in "${recommended[@]}"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' ||
        recommended_installed+=("$package")
done
# With no package lists yet (a machine whose packages all came with it),
# apt knows them only after an update.
install_recommended() {
    apt-get install -y -o DPkg::Lock::Timeout=600 --no-install-recommends "${recommended[@]}" >"$scratch/apt.log" 2>&1
}
install_recommended || { apt-get update >>"$scratch/apt.log" 2>&1 && install_recommended; } ||
    fail "apt-get install ${recommended[*]}: $(tail -n 20 "$scratch/apt.log")"
tool_package=$(dpkg-query -S "$tool" 2>/dev/null | cut -d: -f1) ||
    fail "no installed package has $tool"
printf '%s\n' "${recommended[@]}" | grep -qx "$tool_package" ||
    fail "$tool comes with $tool_package, which the package does not recommend"
(cd "$scratch" && bash "$source/tests/e2e/system_info_button.sh" /usr/bin/pelmora "$(basename "$tool")")

step "upgrade over an edited $export_file"
# The same files with a higher version, as the next release would ship them.
dpkg-deb -R "$deb" "$scratch/next"
sed -i "s/^Version: .*/Version: $version+1/" "$scratch/next/DEBIAN/control"
dpkg-deb --root-owner-group -b "$scratch/next" "$scratch/next.deb" >/dev/null
edited='"PATH"="/usr/local/bin/my-system-tool"'
sed -i "s|^\"PATH\"=.*|$edited|" "$export_file"
# dpkg asks only about a conffile that both sides changed; asked, it would
# read the end of its input and fail.
dpkg -i "$scratch/next.deb" </dev/null >"$scratch/dpkg.log" 2>&1 ||
    fail "dpkg -i of the next version: $(tail -n 20 "$scratch/dpkg.log")"
[ "$(dpkg-query -W -f='${Version}' pelmora)" = "$version+1" ] || fail "the upgrade did not take place"
grep -qxF "$edited" "$export_file" || fail "the upgrade did not keep the edited $export_file: $(cat "$export_file")"
echo "upgraded to $version+1; the edited $export_file stayed"

step "purge"
apt-get purge -y -o DPkg::Lock::Timeout=600 pelmora >"$scratch/apt.log" 2>&1 ||
    fail "apt-get purge: $(tail -n 20 "$scratch/apt.log")"
installed=
! dpkg-query -W -f='${Status}\n' pelmora 2>/dev/null | grep -q installed ||
    fail "pelmora is still known to dpkg: $(dpkg-query -W -f='${Status}' pelmora)"
while read -r path; do
    [ -d "$path" ] || [ ! -e "$path" ] || fail "$path is left after the purge"
done <"$scratch/installed"
[ ! -e /usr/share/doc/pelmora ] || fail "/usr/share/doc/pelmora is left after the purge"
[ ! -e "$export_file" ] || fail "$export_file is left after the purge"
echo "purged; nothing is left"
