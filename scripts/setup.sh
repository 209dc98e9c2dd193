#!/usr/bin/env bash
# Installs what building (and, with --tests, testing) Pelmora needs from
# Debian's packages; with --windows, what its Windows build, installer and
# their test under Wine need (scripts/windows.sh). Quick when everything is
# already there.
set -euo pipefail

build_packages=(cmake g++ ninja-build qt6-base-dev qt6-qpa-plugins libgl-dev)
# weston and sway are the headless Wayland compositors the tests run under,
# wtype types into sway.
test_packages=(xvfb x11-utils xdotool imagemagick openbox qt6ct qt6-wayland python3-xlib
  fonts-urw-base35 fonts-wine tesseract-ocr
  orca dbus-x11 at-spi2-core python3-pyatspi procps
  weston sway wtype
  g++-mingw-w64-x86-64-posix wine wine64 libbenchmark-dev clang libclang-rt-14-dev
  dpkg-dev file desktop-file-utils appstream lintian devscripts man-db librsvg2-bin
  shellcheck clang-format-14)
# dpkg-dev unpacks Debian's Qt source; icoutils makes the Windows icon (scripts/icons.sh)
# and reads the program's resources back; the rest is what the installer's test
# under Wine (windows.sh --test) starts: openbox, pgrep (procps), strings
# (binutils), the manifest check (python3).
windows_packages=(cmake ninja-build qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix
  dpkg-dev nsis zip wine wine64 xvfb x11-utils xdotool xclip fonts-wine imagemagick icoutils
  openbox procps binutils python3)

packages=("${build_packages[@]}")
case "${1:-}" in
  --tests) packages+=("${test_packages[@]}") ;;
  --windows) packages=("${windows_packages[@]}") ;;
  "") ;;
  *) echo "usage: $0 [--tests | --windows]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: this system has no apt-get; install these by hand: ${missing[*]}" >&2
  echo "setup: elsewhere you need CMake 3.25+, a C++20 compiler and Qt 6 Widgets." >&2
  exit 1
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null 2>&1 || { echo "setup: run as root or install sudo" >&2; exit 1; }
  sudo=(sudo)
fi

# Another apt at work (an unattended upgrade, a second set-up) holds its
# locks for a while: wait for it rather than fail.
lock_timeout=600
# apt-get install waits for the lock by itself; apt-get update does not.
update() {
  local errors waited=0
  errors=$(mktemp)
  until "${sudo[@]}" apt-get update 2>"$errors"; do
    if ! grep -q 'Could not get lock' "$errors" || [[ $waited -ge $lock_timeout ]]; then
      cat "$errors" >&2
      rm -f "$errors"
      return 1
    fi
    [[ $waited -eq 0 ]] && echo "setup: another apt holds its lock; waiting up to $lock_timeout s" >&2
    sleep 5
    waited=$((waited + 5))
  done
  cat "$errors" >&2
  rm -f "$errors"
}

echo "setup: installing ${missing[*]}"
update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get -o DPkg::Lock::Timeout="$lock_timeout" install -y --no-install-recommends "${missing[@]}"
