/*
 * Predicts whether Qt has a window system it can open. currentDisplayEnvironment gathers the
 * settings, candidates turns them into an ordered list of platform names, and missingDisplay tries
 * each with mayOpen until one is acceptable; a reason is chosen only when all are refused. The X11
 * probe travels inside the environment as a function, so the decision depends on nothing but its
 * argument.
 */
#include "DisplayCheck.h"

#include <QStringList>

#ifdef PELMORA_X11
#include <xcb/xcb.h>

#include <memory>
#endif

namespace pelmora::app {

namespace {

bool isX11(const QString& platform)
{
    return platform == QLatin1String("xcb");
}

bool isWayland(const QString& platform)
{
    // The prefix also takes in variants such as wayland-egl.
    return platform.startsWith(QLatin1String("wayland"));
}

bool mayOpen(const QString& platform, const DisplayEnvironment& environment)
{
    if (isX11(platform))
        return !environment.display.isEmpty() && environment.opensX11(environment.display);
    // No connection is tried for Wayland: a display name or a Wayland session type is enough.
    if (isWayland(platform))
        return !environment.waylandDisplay.isEmpty() ||
               environment.sessionType == QLatin1String("wayland");
    // Offscreen, framebuffer and the like need no display server; other names
    // are Qt's to judge.
    return true;
}

// The platforms in the order Qt tries them, without their ':'-options.
QStringList candidates(const DisplayEnvironment& environment)
{
    QString requested = environment.platform;
    // With nothing requested and xcb as the default, the list becomes wayland, xcb. Wayland is put
    // in whatever the session is, because mayOpen refuses it when neither variable points to
    // Wayland.
    if (requested.isEmpty()) {
        requested = environment.defaultPlatform;
        // Where X11 is the default, Qt tries Wayland first in a Wayland session.
        if (isX11(requested))
            requested.prepend(QLatin1String("wayland;"));
    }
    QStringList names;
    // Empty parts are dropped: "xcb:a;;offscreen" yields xcb and offscreen, while ";" alone yields
    // an empty list, which missingDisplay reports separately.
    for (const QString& entry : requested.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names.append(entry.section(QLatin1Char(':'), 0, 0));
    return names;
}

bool opensX11Display(const QString& display)
{
#ifdef PELMORA_X11
    const QByteArray name = display.toLocal8Bit();
    // A failed connection is an object too, to be released like any other.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(name.constData(), nullptr), &xcb_disconnect);
    return xcb_connection_has_error(connection.get()) == 0;
#else
    // No X11 client library on this system.
    Q_UNUSED(display);
    return false;
#endif
}

} // namespace

DisplayEnvironment currentDisplayEnvironment()
{
#if defined(Q_OS_WIN)
    const QString defaultPlatform = QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    const QString defaultPlatform = QStringLiteral("cocoa");
#else
    const QString defaultPlatform = QStringLiteral("xcb");
#endif
    return {defaultPlatform,
            qEnvironmentVariable("QT_QPA_PLATFORM"),
            qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY"),
            qEnvironmentVariable("XDG_SESSION_TYPE"),
            opensX11Display};
}

std::optional<QString> missingDisplay(const DisplayEnvironment& environment)
{
    const QStringList platforms = candidates(environment);
    if (platforms.isEmpty())
        return QStringLiteral("QT_QPA_PLATFORM names no platform");
    bool wantsX11 = false;
    bool wantsWayland = false;
    for (const QString& platform : platforms) {
        if (mayOpen(platform, environment))
            return std::nullopt;
        wantsX11 = wantsX11 || isX11(platform);
        wantsWayland = wantsWayland || isWayland(platform);
    }
    // Every name was refused by now, and mayOpen refuses only X11 and Wayland names, so at least
    // one flag is set. A DISPLAY that is set but gave no connection is reported ahead of an unset
    // variable, even if Wayland was wanted too.
    if (wantsX11 && !environment.display.isEmpty())
        return QStringLiteral("no display to open: no X11 server answers at DISPLAY '%1'")
            .arg(environment.display);
    if (wantsX11 && wantsWayland)
        return QStringLiteral("no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set");
    return wantsX11 ? QStringLiteral("no display to open: DISPLAY is not set")
                    : QStringLiteral("no display to open: WAYLAND_DISPLAY is not set");
}

} // namespace pelmora::app
