/*
 * Shows a model's rows as a list, deriving positions by arithmetic instead of stored item
 * positions. The vertical scroll bar's value is the number of the first shown row; that number
 * times the one cached row height gives the pixel offset from which drawing, hit testing and
 * selection all work. The row count is read from the model at each call, but the scroll bar's
 * range is not, so updateGeometries() has to run after rows come or go and after the viewport's
 * height changes.
 */
#include "WordListView.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace pelmora::platform {

WordListView::WordListView(QWidget* parent)
    : QListView(parent)
{
    setUniformItemSizes(true);
    // firstShownRow() reads the scroll bar's value as a row number, so the bar has to count items,
    // not pixels.
    setVerticalScrollMode(ScrollPerItem);
    setEditTriggers(NoEditTriggers);
}

int WordListView::rowHeight() const
{
    // Zero means not measured yet: the first call measures, and changeEvent() sets it back.
    if (rowHeight_ == 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        // Without this flag the style leaves the text out of the size it works out.
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = QStringLiteral("Xg");
        // At least 1, as rowAtY() and fullyShownRows() divide by it.
        rowHeight_ = std::max(
            1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, {}, this).height());
    }
    return rowHeight_;
}

int WordListView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int WordListView::firstShownRow() const
{
    return verticalScrollBar()->value();
}

int WordListView::fullyShownRows() const
{
    // A row cut off at the bottom does not count: 100 pixels with rows of 18 give 5. At least 1,
    // so paging still moves in a viewport lower than a row.
    return std::max(1, viewport()->height() / rowHeight());
}

int WordListView::rowAtY(int y) const
{
    const int offset = y + verticalOffset();
    // Division rounds towards zero, so without the check an offset of -5 would give row 0 instead
    // of none.
    return offset < 0 ? -1 : offset / rowHeight();
}

QRect WordListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
        return {};
    // Rows scrolled out of sight get a place too: with rows of 18 and row 10 shown first, row 3
    // lies at 54 - 180 = -126.
    return {0, index.row() * rowHeight() - verticalOffset(), viewport()->width(), rowHeight()};
}

QModelIndex WordListView::indexAt(const QPoint& point) const
{
    const int row = rowAtY(point.y());
    if (!model() || point.x() < 0 || point.x() >= viewport()->width() || row < 0 ||
        row >= rowCount())
        return {};
    return model()->index(row, modelColumn(), rootIndex());
}

void WordListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    const int first = firstShownRow();
    const int shown = fullyShownRows();
    QScrollBar* bar = verticalScrollBar();
    switch (hint) {
    case EnsureVisible:
        // With rows 10 to 14 fully shown, row 17 sets the bar to 13, which makes it the last full
        // row. Values outside the bar's range are clamped by setValue().
        if (row < first)
            bar->setValue(row);
        else if (row >= first + shown)
            bar->setValue(row - shown + 1);
        break;
    case PositionAtTop:
        bar->setValue(row);
        break;
    case PositionAtBottom:
        bar->setValue(row - shown + 1);
        break;
    case PositionAtCenter:
        bar->setValue(row - shown / 2);
        break;
    }
}

void WordListView::doItemsLayout()
{
    // Skips QListView's layout of every row: the geometry needs none.
    QAbstractItemView::doItemsLayout();
}

QModelIndex WordListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = rowCount();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current entry, whichever key was pressed leads to the first row.
    if (!current.isValid())
        return model()->index(0, modelColumn(), rootIndex());
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= fullyShownRows();
        break;
    case MovePageDown:
        row += fullyShownRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        return current;
    }
    // Steps may overshoot: a page of 5 up from row 2 gives -3, which becomes row 0.
    return model()->index(std::clamp(row, 0, count - 1), modelColumn(), rootIndex());
}

int WordListView::horizontalOffset() const
{
    return 0;
}

int WordListView::verticalOffset() const
{
    return firstShownRow() * rowHeight();
}

void WordListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags)
{
    if (!selectionModel())
        return;
    const QRect area = rect.normalized();
    const int first = std::max(0, rowAtY(area.top()));
    const int last = std::min(rowCount() - 1, rowAtY(area.bottom()));
    QItemSelection selection;
    if (first <= last && area.right() >= 0 && area.left() < viewport()->width())
        selection.select(model()->index(first, modelColumn(), rootIndex()),
                         model()->index(last, modelColumn(), rootIndex()));
    // An empty selection is passed on as well, so that flags which clear the old selection still
    // take effect.
    selectionModel()->select(selection, flags);
}

QRegion WordListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > modelColumn() ||
            range.right() < modelColumn())
            continue;
        // Only the top row is looked up; the range's height follows from its row count, so a long
        // selection costs no more than a short one.
        const QRect top = visualRect(model()->index(range.top(), modelColumn(), rootIndex()));
        region += QRect(top.left(), top.top(), top.width(), range.height() * rowHeight())
                      .intersected(viewport()->rect());
    }
    return region;
}

void WordListView::paintEvent(QPaintEvent* event)
{
    if (!model())
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The option is reused for each row, so every row starts from this state; otherwise one row's
    // selection or focus would carry over to the next.
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QRect area = event->rect();
    const int first = std::max(0, rowAtY(area.top()));
    const int last = std::min(rowCount() - 1, rowAtY(area.bottom()));
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        option.rect = visualRect(index);
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void WordListView::scrollContentsBy(int, int)
{
    // The scroll bar counts rows; the view is a handful of rows high, so
    // painting it afresh is as cheap as moving its pixels.
    viewport()->update();
}

void WordListView::updateGeometries()
{
    const int shown = fullyShownRows();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(shown);
    // The last value puts the last row at the bottom: 100 rows with 5 shown give 0 to 95.
    bar->setRange(0, std::max(0, rowCount() - shown));
    horizontalScrollBar()->setRange(0, 0);
    // QListView's own version is passed over, as it would set the bars from its item layout.
    QAbstractItemView::updateGeometries();
}

void WordListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent == rootIndex()) {
        updateGeometries();
        viewport()->update();
    }
}

void WordListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // The layout scheduled below reaches updateGeometries() through doItemsLayout(), and removals
    // in quick succession share one.
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // The count drops only once the rows are gone.
    if (parent == rootIndex())
        scheduleDelayedItemsLayout();
}

void WordListView::changeEvent(QEvent* event)
{
    // Forgotten before the base class handles the change, so that a height it asks for is measured
    // with the new font or style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        rowHeight_ = 0;
    QListView::changeEvent(event);
}

} // namespace pelmora::platform
