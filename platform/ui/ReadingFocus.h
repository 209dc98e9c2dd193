#pragma once

class QLineEdit;

namespace pelmora::platform {

// A text box the program writes for the user to read: when the keyboard
// brings the focus to it, it selects nothing and its caret stays where it
// was. A line edit otherwise selects its whole text on Tab, and a screen
// reader then speaks the selection with "selected" around it, and
// "unselected" as the focus leaves, instead of the text once (Qt 6.4.2, Orca
// 43.1). The selection is the line edit's design rather than a fault, so it
// is unlikely to go; toolkit_faults_test's resultBoxOnTab(plain Qt) fails if
// a Qt release stops selecting on Tab, and this can go.
void readOnKeyboardFocus(QLineEdit* box);

} // namespace pelmora::platform
