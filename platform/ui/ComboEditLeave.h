#pragma once

class QComboBox;

namespace pelmora::platform {

// Seen with Qt 6.4.2 and Orca 43: Tab selects an editable combo box's
// whole text, and as the focus leaves, the combo box's line edit drops the
// selection and tells the accessibility bus so, before the new focus. Orca
// says "Text unselected." for any text it read as selected that loses its
// selection, focused or not. Here the line edit gets a new accessible object
// just before it drops the selection: the change is told of an object no
// screen reader has read, and the next Tab reads the text afresh ("holle
// selected"). The selection itself goes as Qt drops it.
//
// toolkit_faults_test's comboEditLeaving(plain Qt) fails once a Qt release
// no longer tells of the drop, and this can go; lesson_transcript_e2e fails
// on "Text unselected." without it.
void leaveComboEditSilently(QComboBox* comboBox);

} // namespace pelmora::platform
