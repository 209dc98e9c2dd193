#pragma once

#include "SystemParts.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace pelmora::platform {
class QtMessageDialog;
}

namespace pelmora::sysinfo {
class KeyValueReader;
class SysInfoLauncher;
} // namespace pelmora::sysinfo

namespace pelmora::about {

// The About window: title, version, description and disclaimer, and a button
// that starts the system information tool. It deletes itself when closed.
class AboutWindow final : public QDialog {
    Q_OBJECT

public:
    AboutWindow(SystemParts parts, QWidget* owner);
    ~AboutWindow() override;

private:
    void load();
    void connectControls();

    QPushButton* okButton_ = nullptr;
    QPushButton* systemInfoButton_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;

    std::unique_ptr<sysinfo::KeyValueReader> reader_;
    std::unique_ptr<platform::QtMessageDialog> messages_;
    std::unique_ptr<sysinfo::SysInfoLauncher> launcher_;
};

} // namespace pelmora::about
