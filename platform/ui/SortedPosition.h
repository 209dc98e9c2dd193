#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::platform {

// The one order both word lists keep: alphabetical with upper and lower case
// together, ties broken by the exact text so the order is total.
bool entryLess(const QString& left, const QString& right);

// Where a new entry goes in a list already in that order: after any equal entries.
qsizetype sortedInsertPosition(const QStringList& entries, const QString& text);

} // namespace pelmora::platform
