#pragma once

#include "SideWidgets.h"
#include "Verdict.h"

#include <QObject>

#include <memory>

class QLineEdit;

namespace pelmora::platform {
class Announcer;
class ListControl;
} // namespace pelmora::platform

namespace pelmora::app {

// One side of the main window: its word list, input box and result box, with
// the four editing commands and the verdict that both sides share. A screen
// reader speaks each verdict as it appears, and what each command did.
class Side final : public QObject {
    Q_OBJECT

public:
    Side(std::unique_ptr<platform::ListControl> list, const SideWidgets& widgets,
         VerdictEndings endings, QObject* parent);
    ~Side() override;

    platform::ListControl& list() { return *list_; }

    void add();
    void removeSelected();
    void deleteEverything();
    void refresh();
    void giveVerdict();

private:
    std::unique_ptr<platform::ListControl> list_;
    QLineEdit* input_;
    QLineEdit* result_;
    platform::Announcer* announcer_;
    VerdictEndings endings_;
};

} // namespace pelmora::app
