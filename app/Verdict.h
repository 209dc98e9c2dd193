#pragma once

#include <QString>

namespace pelmora::app {

// How a side's verdict ends, after "you have selected " and the word.
struct VerdictEndings {
    QString wrong;
    QString right;
};

inline const VerdictEndings comboVerdictEndings{" that is wrong", " that is correct"};
inline const VerdictEndings listVerdictEndings{" wrong choice", " good choice"};

// Only "hello" and "Hello" are right, compared exactly: no trimming, case counts.
QString verdictText(const QString& word, const VerdictEndings& endings);

} // namespace pelmora::app
