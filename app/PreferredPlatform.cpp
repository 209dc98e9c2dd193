#include "PreferredPlatform.h"

#include <QList>
#include <QtGlobal>

namespace pelmora::app {

QByteArray preferredPlatform(const SessionEnvironment& environment)
{
    const bool wayland = !environment.waylandDisplay.isEmpty() ||
                         environment.sessionType == QByteArrayLiteral("wayland");
    const bool gnome = environment.currentDesktop.split(':').contains(QByteArrayLiteral("GNOME"));
    if (!environment.qtPlatform.isEmpty() || !wayland || !gnome || environment.x11Display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

SessionEnvironment sessionEnvironment()
{
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_CURRENT_DESKTOP"), qgetenv("WAYLAND_DISPLAY"),
            qgetenv("DISPLAY"), qgetenv("XDG_SESSION_TYPE")};
}

} // namespace pelmora::app
