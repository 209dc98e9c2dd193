#include "ComboListControl.h"

#include "SortedPosition.h"

#include <QComboBox>
#include <QLineEdit>

namespace pelmora::platform {

ComboListControl::ComboListControl(QComboBox* combo)
    : combo_(combo)
{
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr);
}

void ComboListControl::addEntry(const QString& text)
{
    QStringList entries;
    entries.reserve(combo_->count());
    for (int row = 0; row < combo_->count(); ++row)
        entries.append(combo_->itemText(row));

    // Qt makes the first entry of an empty combo box current, which would
    // overwrite the edit text; adding never touches the edit text here.
    const QString editText = combo_->currentText();
    const int selected = selectionIndex();
    const auto position = static_cast<int>(sortedInsertPosition(entries, text));
    combo_->insertItem(position, text);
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
    if (index >= 0 && index < combo_->count())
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
