#pragma once

#include "Verdict.h"

class QLineEdit;

namespace pelmora::platform {
class ListControl;
}

namespace pelmora::app {

// One side of the main window: its word list, input box and result box, with
// the four editing commands and the verdict that both sides share.
class ListSide {
public:
    ListSide(platform::ListControl& list, QLineEdit* input, QLineEdit* result,
             VerdictEndings endings);

    void add();
    void removeSelected();
    void deleteEverything();
    void refresh();
    void giveVerdict();

private:
    platform::ListControl& list_;
    QLineEdit* input_;
    QLineEdit* result_;
    VerdictEndings endings_;
};

} // namespace pelmora::app
