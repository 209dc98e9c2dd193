#pragma once

class QComboBox;

namespace pelmora::platform {

// Qt on Linux names an editable combo box by its edit text, so a screen reader
// reads out whatever was typed in place of the box's name. This gives the box
// an accessible interface that keeps its accessible name and reports the edit
// text as its value. Seen with Qt 6.4.2 (QAccessibleComboBox takes the name
// from the edit text on Unix); toolkit_faults_test's comboBoxName(plain Qt)
// fails once a Qt release keeps the name, and this can go.
void keepAccessibleName(QComboBox* comboBox);

} // namespace pelmora::platform
