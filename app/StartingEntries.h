#pragma once

#include <QLocale>
#include <QStringList>

#include <array>

namespace pelmora::app {

// A side's starting words in its list's order for `locale`. They are written
// in the order of Unicode's own collation, which most languages keep for
// them, so placing them loads no collation at start; where a language's
// alphabet orders them otherwise, they are sorted by it.
QStringList startingEntries(const std::array<const char*, 3>& words, const QLocale& locale);

} // namespace pelmora::app
