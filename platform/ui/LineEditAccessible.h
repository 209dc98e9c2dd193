#pragma once

class QLineEdit;

namespace pelmora::platform {

// Gives a line edit an accessible text that reports its whole text as one
// run of text attributes. Qt's own reports an empty run at each offset, and
// Orca, joining the runs into spans to speak, ends the last span one
// character early: "wrong" was read as "wron". Seen with Qt 6.4.2 and Orca
// 43.1; toolkit_faults_test's lineEditTextRuns(plain Qt) fails once a Qt
// release reports whole runs itself, and this can go.
void reportWholeTextRuns(QLineEdit* lineEdit);

} // namespace pelmora::platform
