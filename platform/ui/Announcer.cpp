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
    [[maybe_unused]] static const bool factoryInstalled =
        (QAccessible::installFactory(notificationInterface), true);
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
    // Shown only on the next turn of the event loop: shown in the same turn
    // as the hide, a repeated text has been heard to go unspoken.
    QMetaObject::invokeMethod(this, &QWidget::show, Qt::QueuedConnection);
}

} // namespace pelmora::platform
