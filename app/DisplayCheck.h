#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace pelmora::app {

// What decides the window system Qt opens.
struct DisplayEnvironment {
    QString defaultPlatform; // the platform Qt picks when nothing is set
    QString platform;        // QT_QPA_PLATFORM: a ';'-separated list of platforms to try
    QString display;         // DISPLAY, for X11 (xcb)
    QString waylandDisplay;  // WAYLAND_DISPLAY
    QString sessionType;     // XDG_SESSION_TYPE
    // Whether an X11 server answers at a DISPLAY value.
    std::function<bool(const QString& display)> opensX11;
};

// This process's environment; X11 is asked only when the check needs it.
DisplayEnvironment currentDisplayEnvironment();

// Why no platform Qt would try can open a window, or nothing when one may.
// Qt's own answer to that is an abort with a core dump.
std::optional<QString> missingDisplay(const DisplayEnvironment& environment);

} // namespace pelmora::app
