#pragma once

#include "ListControl.h"

class QComboBox;

namespace pelmora::platform {

class WordListModel;

// Sets an editable QComboBox up so its edit text stays exactly as typed: no
// entry is inserted on Enter and no case-insensitive completion rewrites it.
// Its entries live in a word-list model of its own.
class ComboListControl final : public ListControl {
public:
    explicit ComboListControl(QComboBox* combo);

    void addEntry(const QString& text) override;
    int selectionIndex() const override;
    void removeEntry(int index) override;
    void clear() override;
    void repaint() override;
    QString currentText() const override;

private:
    QComboBox* combo_;
    WordListModel* entries_;
};

} // namespace pelmora::platform
