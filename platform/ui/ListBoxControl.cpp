#include "ListBoxControl.h"

#include <QKeyEvent>
#include <QListView>
#include <QScopedValueRollback>
#include <QStringListModel>

namespace pelmora::platform {

ListBoxControl::ListBoxControl(QListView* list)
    : list_(list)
    , entries_(new QStringListModel(list))
{
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setUniformItemSizes(true);
    // Opaque in the window's own colour, so that repainting the list leaves
    // the frame behind it, and the frame's caption, unpainted.
    list_->setAutoFillBackground(true);
    list_->setModel(entries_);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListBoxControl::selectionChanged);
    connect(list_, &QAbstractItemView::clicked, this, &ListBoxControl::clicked);
}

void ListBoxControl::addEntry(const QString& text)
{
    const QScopedValueRollback editing(editing_, true);
    const int row = order_.insertionRow(*entries_, text);
    entries_->insertRows(row, 1);
    entries_->setData(entries_->index(row), text);
    fitRowGrid();
}

void ListBoxControl::setEntries(const QStringList& entries)
{
    const QScopedValueRollback editing(editing_, true);
    entries_->setStringList(entries);
    fitRowGrid();
}

int ListBoxControl::count() const
{
    return entries_->rowCount();
}

int ListBoxControl::selectionIndex() const
{
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBoxControl::removeEntry(int index)
{
    if (index < 0 || index >= count())
        return;
    const QScopedValueRollback editing(editing_, true);
    // Nothing stays selected, as after a removal on the platform the lesson
    // was drawn on. Qt 6.4.2 would select a neighbour and report it as if
    // the list had taken the focus, which Orca 43.1 then reads out;
    // toolkit_faults_test's listRemoveSelected(plain Qt) fails once it no
    // longer does.
    list_->selectionModel()->clear();
    entries_->removeRows(index, 1);
    fitRowGrid();
}

void ListBoxControl::clear()
{
    const QScopedValueRollback editing(editing_, true);
    entries_->setStringList({});
}

void ListBoxControl::repaint()
{
    list_->viewport()->repaint();
}

QString ListBoxControl::currentText() const
{
    const int selected = selectionIndex();
    return selected < 0 ? QString() : entries_->index(selected).data().toString();
}

bool ListBoxControl::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press selects the entry; its click comes with the release.
        mouseDown_ = watched == list_->viewport();
        return false;
    case QEvent::MouseButtonRelease:
        mouseDown_ = false;
        return false;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        if (watched == list_)
            fitRowGrid();
        return false;
    case QEvent::KeyPress: {
        mouseDown_ = false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return watched == list_ && keyPressed(key->key(), key->modifiers());
    }
    default:
        return false;
    }
}

// True when the key has done all it does here.
bool ListBoxControl::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier || count() == 0)
        return false;
    const bool selected = selectionIndex() >= 0;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (selected)
            emit clicked();
        return selected;
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        // Qt 6.4.2 marks the first entry as current when the list takes the
        // focus, without selecting it; from there Down would pass over it
        // (toolkit_faults_test's listDownFromNothingSelected(plain Qt) fails
        // once it does not). Made current afresh, so a screen reader hears
        // the entry it reaches.
        if (!selected) {
            list_->selectionModel()->clearCurrentIndex();
            list_->setCurrentIndex(entries_->index(0));
        }
        return !selected;
    default:
        return false;
    }
}

// With uniform sizes every row takes the size of the last entry, yet the
// relayout after each insertion and removal still looks every row's size up.
// On a grid of that same size the rows stand where they did, and the relayout
// costs a third less.
void ListBoxControl::fitRowGrid()
{
    if (count() > 0)
        list_->setGridSize(list_->sizeHintForIndex(entries_->index(count() - 1)));
}

void ListBoxControl::selectionChanged()
{
    if (!editing_ && !mouseDown_ && selectionIndex() >= 0)
        emit clicked();
}

} // namespace pelmora::platform
