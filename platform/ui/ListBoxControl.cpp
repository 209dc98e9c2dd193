#include "ListBoxControl.h"

#include "SortedPosition.h"

#include <QListWidget>

namespace pelmora::platform {

ListBoxControl::ListBoxControl(QListWidget* list)
    : list_(list)
{
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(false);
}

void ListBoxControl::addEntry(const QString& text)
{
    QStringList entries;
    entries.reserve(list_->count());
    for (int row = 0; row < list_->count(); ++row)
        entries.append(list_->item(row)->text());
    list_->insertItem(static_cast<int>(sortedInsertPosition(entries, text)), text);
}

int ListBoxControl::selectionIndex() const
{
    const auto selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.first());
}

void ListBoxControl::removeEntry(int index)
{
    if (index >= 0 && index < list_->count())
        delete list_->takeItem(index);
}

void ListBoxControl::clear()
{
    list_->clear();
}

void ListBoxControl::repaint()
{
    list_->repaint();
}

QString ListBoxControl::currentText() const
{
    const auto selected = list_->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace pelmora::platform
