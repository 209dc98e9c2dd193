#!/usr/bin/env bash
# Remakes the README's screenshots under an X server with the openbox window
# manager: in the toolkit's light palette, as a dark desktop sets it (the
# qt6ct platform theme with its "darker" colour scheme, the same font as the
# toolkit's default, and openbox's dark "Onyx" theme), and in a high-contrast
# palette, white on black, the same way (needs the test packages:
# scripts/setup.sh --tests).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(scripts/build-run.sh | tail -n1)
source tests/e2e/xvfb-session.sh
source scripts/screenshot-steps.sh

desktop=$(mktemp -d)
trap 'stop_session; rm -rf "$desktop"' EXIT

# Shoots the main window, then the About window over it, into docs/$1*.png.
shoot() {
    local suffix=$1 main about
    "$program" &
    app_pid=$!
    main=$(find_window "Pelmora everything you need to know made by Dravik")
    shoot_main_window "$main" "docs/main-window$suffix.png"
    xdotool mousemove --window "$main" 62 10 click 1
    about=$(find_window "About Pelmora")
    shoot_about_window "$about" "docs/about-window$suffix.png"
    kill "$app_pid"
    wait "$app_pid" || true
    app_pid=
}

start_xvfb
start_window_manager
shoot ""
stop_session

# A desktop that sets its palette through the qt6ct platform theme with colour
# scheme $1, the same font as the toolkit's default, and openbox's dark
# "Onyx" theme.
use_qt6ct_scheme() {
    mkdir -p "$desktop/qt6ct" "$desktop/openbox"
    cat >"$desktop/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=$1
custom_palette=true
style=Fusion

[Fonts]
general="Sans Serif,9,-1,5,50,0,0,0,0,0"
fixed="Monospace,9,-1,5,50,0,0,0,0,0"
CONF
    sed 's|<name>Clearlooks</name>|<name>Onyx</name>|' /etc/xdg/openbox/rc.xml >"$desktop/openbox/rc.xml"
    export XDG_CONFIG_HOME=$desktop QT_QPA_PLATFORMTHEME=qt6ct
}

use_qt6ct_scheme /usr/share/qt6ct/colors/darker.conf
start_xvfb
start_window_manager
shoot "-dark"
stop_session

# High contrast: white on black, a cyan highlight with black on it. The roles
# in qt6ct's order: window text, button, light, midlight, dark, mid, text,
# bright text, button text, base, window, shadow, highlight, highlighted
# text, link, visited link, alternate base, no role, tool tip base and text,
# placeholder text.
high_contrast="#ffffffff, #ff000000, #ffffffff, #ffc0c0c0, #ff808080, #ff606060, #ffffffff,"
high_contrast+=" #ffffffff, #ffffffff, #ff000000, #ff000000, #ffffffff, #ff1aebff, #ff000000,"
high_contrast+=" #ffffff00, #ff00ff00, #ff1a1a1a, #ff000000, #ff000000, #ffffffff, #ffc0c0c0"
disabled=${high_contrast//#ffffffff/#ffa0a0a0}
cat >"$desktop/high-contrast.conf" <<SCHEME
[ColorScheme]
active_colors=$high_contrast
disabled_colors=$disabled
inactive_colors=$high_contrast
SCHEME
use_qt6ct_scheme "$desktop/high-contrast.conf"
start_xvfb
start_window_manager
shoot "-high-contrast"
