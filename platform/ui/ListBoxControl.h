#pragma once

#include "ListControl.h"

class QListView;

namespace pelmora::platform {

class WordListModel;

// A list view over a word list of its own, one selectable entry at a time.
class ListBoxControl final : public ListControl {
public:
    explicit ListBoxControl(QListView* list);

    void addEntry(const QString& text) override;
    int selectionIndex() const override;
    void removeEntry(int index) override;
    void clear() override;
    void repaint() override;
    QString currentText() const override;

private:
    QListView* list_;
    WordListModel* entries_;
};

} // namespace pelmora::platform
