#include "ComboListControl.h"

#include "WordListModel.h"

#include <QComboBox>
#include <QLineEdit>

namespace pelmora::platform {

ComboListControl::ComboListControl(QComboBox* combo)
    : combo_(combo)
    , entries_(new WordListModel(combo))
{
    combo_->setModel(entries_);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr);
}

void ComboListControl::addEntry(const QString& text)
{
    // Qt makes the first entry of an empty combo box current, which would
    // overwrite the edit text; adding never touches the edit text here.
    const QString editText = combo_->currentText();
    const int selected = selectionIndex();
    entries_->insertSorted(text);
    if (selected < 0) {
        combo_->setCurrentIndex(-1);
        combo_->setEditText(editText);
    }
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
    entries_->removeAt(index);
}

void ComboListControl::clear()
{
    entries_->clear();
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
