#pragma once

#include "MessageDialog.h"

#include <QString>

class QWidget;

namespace pelmora::platform {

// The message box as Qt draws it: modal for the whole program, over its parent.
class QtMessageDialog final : public MessageDialog {
public:
    QtMessageDialog(QWidget* parent, QString caption);

    void show(const std::string& utf8Text) override;

private:
    QWidget* parent_;
    QString caption_;
};

} // namespace pelmora::platform
