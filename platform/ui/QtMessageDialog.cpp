/*
 * Shows a UTF-8 text in a message box with an OK button, built afresh for each call.
 */
#include "QtMessageDialog.h"

#include <QMessageBox>

namespace pelmora::platform {

QtMessageDialog::QtMessageDialog(QWidget* parent, QString caption)
    : parent_(parent)
    , caption_(std::move(caption))
{
}

void QtMessageDialog::show(const std::string& utf8Text)
{
    QMessageBox box(QMessageBox::NoIcon, caption_, QString::fromStdString(utf8Text),
                    QMessageBox::Ok, parent_);
    box.setObjectName(QStringLiteral("sysInfoMessage"));
    box.setWindowModality(Qt::ApplicationModal);
    // Runs a nested event loop, so the call returns once the box is closed.
    box.exec();
}

} // namespace pelmora::platform
