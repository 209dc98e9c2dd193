#pragma once

class QLineEdit;

namespace pelmora::platform {

// A text box the program writes for the user to read: when the keyboard
// brings the focus to it, it selects nothing and its caret stays where it
// was. A line edit otherwise selects its whole text on Tab, and a screen
// reader then speaks the selection with "selected" around it, and
// "unselected" as the focus leaves, instead of the text once.
void readOnKeyboardFocus(QLineEdit* box);

} // namespace pelmora::platform
