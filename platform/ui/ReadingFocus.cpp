#include "ReadingFocus.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace pelmora::platform {

namespace {

// The reasons for which a line edit selects its whole text as it takes the focus.
bool selectsAll(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// Hands the line edit its focus as given for another reason, for which it
// selects nothing; everything else of the focus is the same.
class PlainFocusIn final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn ||
            !selectsAll(static_cast<QFocusEvent*>(event)->reason()))
            return false;
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(watched, &plain);
        return true;
    }
};

} // namespace

void readOnKeyboardFocus(QLineEdit* box)
{
    box->installEventFilter(new PlainFocusIn(box));
}

} // namespace pelmora::platform
