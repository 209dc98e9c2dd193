#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

namespace pelmora::platform {

// The entries of one word list, kept in the shared order. The characters of
// all entries share one buffer and each entry is a span of it: freeing one
// allocation per entry made clearing 100 000 entries take over 10 ms, spent
// on cache misses, while two buffers go at once.
class WordListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit WordListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Views ask for an index per row they touch; this one checks nothing it need not.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;

    // Puts the text after any equal entries and returns its row.
    int insertSorted(const QString& text);
    // Rows outside 0 .. rowCount() - 1 leave the list as it is.
    void removeAt(int row);
    void clear();
    QString text(int row) const;

private:
    struct Span {
        qsizetype offset;
        qsizetype length;
    };

    QStringView view(const Span& span) const;
    // Drops the characters of removed entries once they outweigh the rest.
    void compactIfWasteful();

    QString characters_;
    std::vector<Span> entries_;
    qsizetype unusedCharacters_ = 0;
};

} // namespace pelmora::platform
