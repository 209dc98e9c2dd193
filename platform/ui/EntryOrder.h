#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

class QAbstractItemModel;

namespace pelmora::platform {

// The one order both word lists keep: the locale's collation with upper and
// lower case together, ties broken by the exact text so the order is total.
class EntryOrder {
public:
    explicit EntryOrder(const QLocale& locale = QLocale());

    bool less(QStringView left, QStringView right) const;

    // The row a new entry takes among the model's entries kept in this
    // order: after every entry that does not sort after it.
    int insertionRow(const QAbstractItemModel& model, QStringView text) const;

private:
    const QCollator& collator() const;

    QLocale locale_;
    // Loaded at the first comparison: the locale's collation is the largest
    // piece of memory the main window needs, and its starting entries need none.
    mutable std::optional<QCollator> collator_;
};

} // namespace pelmora::platform
