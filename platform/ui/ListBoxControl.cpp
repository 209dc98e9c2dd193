#include "ListBoxControl.h"

#include "WordListModel.h"

#include <QListView>

namespace pelmora::platform {

ListBoxControl::ListBoxControl(QListView* list)
    : list_(list)
    , entries_(new WordListModel(list))
{
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setModel(entries_);
}

void ListBoxControl::addEntry(const QString& text)
{
    entries_->insertSorted(text);
}

int ListBoxControl::selectionIndex() const
{
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBoxControl::removeEntry(int index)
{
    entries_->removeAt(index);
}

void ListBoxControl::clear()
{
    entries_->clear();
}

void ListBoxControl::repaint()
{
    list_->viewport()->repaint();
}

QString ListBoxControl::currentText() const
{
    return entries_->text(selectionIndex());
}

} // namespace pelmora::platform
