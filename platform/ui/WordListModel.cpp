#include "WordListModel.h"

#include "SortedPosition.h"

#include <algorithm>

namespace pelmora::platform {

WordListModel::WordListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int WordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant WordListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return text(index.isValid() ? index.row() : -1);
}

QModelIndex WordListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= rowCount())
        return {};
    return createIndex(row, column);
}

int WordListModel::insertSorted(const QString& text)
{
    const auto place = std::upper_bound(
        entries_.cbegin(), entries_.cend(), QStringView(text),
        [this](QStringView word, const Span& entry) { return entryLess(word, view(entry)); });
    const auto row = static_cast<int>(place - entries_.cbegin());
    beginInsertRows({}, row, row);
    entries_.insert(place, Span{characters_.size(), text.size()});
    characters_.append(text);
    endInsertRows();
    return row;
}

void WordListModel::removeAt(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    unusedCharacters_ += entries_[row].length;
    entries_.erase(entries_.begin() + row);
    endRemoveRows();
    compactIfWasteful();
}

void WordListModel::clear()
{
    if (entries_.empty())
        return;
    // Removed as rows rather than reset, so the combo box treats its edit
    // text as it does for any removal of its entries. The buffers keep their
    // room: freeing megabytes at once after many small allocations sets the
    // C library tidying its free lists, which took milliseconds.
    beginRemoveRows({}, 0, rowCount() - 1);
    entries_.clear();
    characters_.resize(0);
    unusedCharacters_ = 0;
    endRemoveRows();
}

QString WordListModel::text(int row) const
{
    return row >= 0 && row < rowCount() ? view(entries_[row]).toString() : QString();
}

QStringView WordListModel::view(const Span& span) const
{
    return QStringView(characters_).mid(span.offset, span.length);
}

void WordListModel::compactIfWasteful()
{
    if (unusedCharacters_ < 4096 || unusedCharacters_ < characters_.size() / 2)
        return;
    QString kept;
    kept.reserve(characters_.size() - unusedCharacters_);
    for (Span& entry : entries_) {
        const qsizetype offset = kept.size();
        kept.append(view(entry));
        entry.offset = offset;
    }
    characters_ = std::move(kept);
    unusedCharacters_ = 0;
}

} // namespace pelmora::platform
