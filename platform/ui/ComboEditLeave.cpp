#include "ComboEditLeave.h"

#include <QAccessible>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace pelmora::platform {

namespace {

// The reasons for which a line edit keeps its selection as it loses the focus.
bool keepsSelection(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

class LeaveFilter final : public QObject {
public:
    explicit LeaveFilter(QComboBox* comboBox)
        : QObject(comboBox)
        , comboBox_(comboBox)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != comboBox_ || event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QLineEdit* edit = comboBox_->lineEdit();
        if (!edit || !edit->hasSelectedText() || keepsSelection(reason))
            return false;
        if (QAccessibleInterface* current = QAccessible::queryAccessibleInterface(edit))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
        return false;
    }

private:
    QComboBox* comboBox_;
};

} // namespace

void leaveComboEditSilently(QComboBox* comboBox)
{
    comboBox->installEventFilter(new LeaveFilter(comboBox));
}

} // namespace pelmora::platform
