#pragma once

#include <QByteArray>

namespace pelmora::app {

// The variables of the environment the choice reads.
struct SessionEnvironment {
    QByteArray qtPlatform;     // QT_QPA_PLATFORM
    QByteArray currentDesktop; // XDG_CURRENT_DESKTOP, a colon-separated list
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray x11Display;     // DISPLAY
    QByteArray sessionType;    // XDG_SESSION_TYPE
};

// The Qt platform the program asks for, or empty for Qt's own choice. GNOME's
// compositor draws no title bar for a Wayland client, and Qt 6.4 then draws a
// plain one of its own that offers maximise on a fixed-size window, with a
// title hard to read while the window is inactive; through XWayland GNOME
// frames the window itself, and tells the work area and the frame. So in a
// GNOME Wayland session with an X server, X11 first, Wayland if it fails.
// Whoever sets QT_QPA_PLATFORM chooses.
QByteArray preferredPlatform(const SessionEnvironment& environment);

SessionEnvironment sessionEnvironment();

} // namespace pelmora::app
