#pragma once

class QLineEdit;
class QPushButton;
class QWidget;

namespace pelmora::app {

// The controls of one side, by their names in the control table.
struct SideWidgets {
    QWidget* list;
    QLineEdit* input;
    QLineEdit* result;
    QPushButton* add;
    QPushButton* remove;
    QPushButton* deleteEverything;
    QPushButton* refresh;
    QPushButton* check; // nullptr on the list side
};

} // namespace pelmora::app
