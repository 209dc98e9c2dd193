#pragma once

#include <QStringView>

namespace pelmora::platform {

// The one order both word lists keep: alphabetical with upper and lower case
// together, ties broken by the exact text so the order is total.
bool entryLess(QStringView left, QStringView right);

} // namespace pelmora::platform
