#include "ComboListControl.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QStringListModel>

namespace pelmora::platform {

ComboListControl::ComboListControl(QComboBox* combo)
    : combo_(combo)
{
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // Before the model, which would be handed to the completer too.
    combo_->setCompleter(nullptr);
    // A string list rather than the combo box's own item model: that one
    // deletes an item object for each entry it clears, milliseconds at 10 000.
    combo_->setModel(new QStringListModel(combo_));
    if (auto* dropDown = qobject_cast<QListView*>(combo_->view()))
        dropDown->setUniformItemSizes(true);
}

void ComboListControl::addEntry(const QString& text)
{
    // Qt makes the first entry of an empty combo box current, which would
    // overwrite the edit text; adding never touches the edit text here.
    const QString editText = combo_->currentText();
    const int selected = selectionIndex();
    const int row = order_.insertionRow(*combo_->model(), text);
    combo_->insertItem(row, text);
    if (selected < 0) {
        if (combo_->currentIndex() >= 0)
            combo_->setCurrentIndex(-1);
        // Set even when unchanged, which leaves the edit as any setting of its
        // text does (cursor at the end, no selection, nothing to undo); emptied
        // first, it would be drawn twice.
        combo_->setEditText(editText);
    }
}

void ComboListControl::setEntries(const QStringList& entries)
{
    const QString editText = combo_->currentText();
    static_cast<QStringListModel*>(combo_->model())->setStringList(entries);
    combo_->setCurrentIndex(-1);
    combo_->setEditText(editText);
}

int ComboListControl::count() const
{
    return combo_->count();
}

int ComboListControl::selectionIndex() const
{
    // An entry counts as selected only while the edit text still shows it:
    // once the user types over a picked entry, nothing is selected.
    const int current = combo_->currentIndex();
    if (current < 0 || combo_->itemText(current) != combo_->currentText())
        return -1;
    return current;
}

void ComboListControl::removeEntry(int index)
{
    if (index < 0 || index >= count())
        return;
    // The closed drop-down's list would make the entry Qt makes current its
    // own current one, and tell a screen reader that entry has the focus,
    // which stays on the button (Qt 6.4.2, heard with Orca 43.1); it takes the
    // current entry from the combo box again as it opens.
    // toolkit_faults_test's comboRemoveCurrent(plain Qt) fails once Qt no
    // longer tells the closed list.
    const QSignalBlocker closedDropDown(combo_->view()->selectionModel());
    combo_->removeItem(index);
}

void ComboListControl::clear()
{
    combo_->clear();
}

void ComboListControl::repaint()
{
    combo_->repaint();
}

QString ComboListControl::currentText() const
{
    return combo_->currentText();
}

} // namespace pelmora::platform
