#pragma once

class QComboBox;

namespace pelmora::platform {

// Qt on Linux names an editable combo box by its edit text, so a screen reader
// reads out whatever was typed in place of the box's name. This gives the box
// an accessible interface that keeps its accessible name and reports the edit
// text as its value.
void keepAccessibleName(QComboBox* comboBox);

} // namespace pelmora::platform
