#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace pelmora::platform {

namespace {

QAccessibleInterface* notificationInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String(Announcer::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

} // namespace

Announcer::Announcer(QWidget* parent)
    : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(notificationInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString& text)
{
    hide();
    setAccessibleName(text);
    // Shown on the next turn of the event loop: shown at once, the same text
    // twice in a row was spoken only once.
    QMetaObject::invokeMethod(this, &QWidget::show, Qt::QueuedConnection);
}

} // namespace pelmora::platform
