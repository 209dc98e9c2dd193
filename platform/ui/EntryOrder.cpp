#include "EntryOrder.h"

#include <QAbstractItemModel>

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
    // The upper bound by halving the rows: Clang 14 takes no
    // std::ranges::upper_bound over libstdc++ 12's iota_view.
    int first = 0;
    int count = model.rowCount();
    while (count > 0) {
        const int half = count / 2;
        const int middle = first + half;
        if (less(text, model.index(middle, 0).data().toString())) {
            count = half;
        } else {
            first = middle + 1;
            count -= half + 1;
        }
    }
    return first;
}

} // namespace pelmora::platform
