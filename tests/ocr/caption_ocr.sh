#!/usr/bin/env bash
# Has caption_sheet shoot both windows and draw their captions the platform's
# way, then reads both with OCR (read_captions.py). With --xvfb the program
# runs on an X server of its own of SIZE pixels (Linux); a command that
# brings its own (tests/wine/wine-test.sh) needs none.
#
# caption_ocr.sh [--xvfb SIZE] FOLDER TAG COMMAND [ARGUMENT]...
set -euo pipefail
here=$(dirname "$0")
screen=
if [ "${1:-}" = --xvfb ]; then
    screen=$2
    shift 2
fi
folder=$1
tag=$2
shift 2
for tool in tesseract convert python3; do
    command -v "$tool" >/dev/null ||
        { echo "caption_ocr: needs $tool (scripts/setup.sh --tests installs it)" >&2; exit 1; }
done
rm -rf "$folder"
mkdir -p "$folder"
export PELMORA_CAPTION_SHEETS=$folder
if [ -n "$screen" ]; then
    source "$here/../e2e/xvfb-session.sh"
    start_xvfb "$screen"
fi
"$@"
python3 "$here/read_captions.py" "$folder" "$tag"
