#include "EntryOrder.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <ranges>

namespace pelmora::platform {

namespace {

// The C locale collates by code point, which puts "Äpfel" after "zebra". It
// names no language, so Unicode's own collation stands in for it: that of
// English, which keeps it untailored.
QLocale collationLocale(const QLocale& locale)
{
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

} // namespace

EntryOrder::EntryOrder(const QLocale& locale)
    : locale_(collationLocale(locale))
{
}

const QCollator& EntryOrder::collator() const
{
    if (!collator_) {
        collator_.emplace(locale_);
        collator_->setCaseSensitivity(Qt::CaseInsensitive);
    }
    return *collator_;
}

bool EntryOrder::less(QStringView left, QStringView right) const
{
    const int collated = collator().compare(left, right);
    return collated != 0 ? collated < 0 : left < right;
}

int EntryOrder::insertionRow(const QAbstractItemModel& model, QStringView text) const
{
    const auto rows = std::views::iota(0, model.rowCount());
    return *std::ranges::upper_bound(
        rows, text, [this](QStringView left, QStringView right) { return less(left, right); },
        [&model](int row) { return model.index(row, 0).data().toString(); });
}

} // namespace pelmora::platform
