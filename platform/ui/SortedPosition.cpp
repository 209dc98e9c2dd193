#include "SortedPosition.h"

#include <algorithm>

namespace pelmora::platform {

bool entryLess(const QString& left, const QString& right)
{
    const int folded = QString::compare(left, right, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : left < right;
}

qsizetype sortedInsertPosition(const QStringList& entries, const QString& text)
{
    return std::upper_bound(entries.cbegin(), entries.cend(), text, entryLess) - entries.cbegin();
}

} // namespace pelmora::platform
