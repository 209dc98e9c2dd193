/*
 * Orders texts by letters before case: "apple" precedes "Bat", and "Bat" precedes "bat".
 */
#include "SortedPosition.h"

namespace pelmora::platform {

bool entryLess(QStringView left, QStringView right)
{
    const int folded = left.compare(right, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : left < right;
}

} // namespace pelmora::platform
