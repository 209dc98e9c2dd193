#pragma once

#include <QListView>

namespace pelmora::platform {

// A list view whose rows all have the height of one line of text, so each
// row's place follows from its number. QListView lays every row out again
// after each insertion or removal, milliseconds at 100 000 rows; this view
// only resets its scroll bar. It stays a QListView so that screen readers
// still see a list with its entries and their count.
class WordListView final : public QListView {
    Q_OBJECT

public:
    explicit WordListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void changeEvent(QEvent* event) override;

private:
    int rowHeight() const;
    int rowCount() const;
    int firstShownRow() const;
    int fullyShownRows() const;
    // The row at a height of the viewport, which may lie outside the list.
    int rowAtY(int y) const;

    mutable int rowHeight_ = 0;
};

} // namespace pelmora::platform
