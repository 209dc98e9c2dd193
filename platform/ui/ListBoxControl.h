#pragma once

#include "ListControl.h"

class QListWidget;

namespace pelmora::platform {

// A QListWidget with one selectable entry at a time, kept in the shared order.
class ListBoxControl final : public ListControl {
public:
    explicit ListBoxControl(QListWidget* list);

    void addEntry(const QString& text) override;
    int selectionIndex() const override;
    void removeEntry(int index) override;
    void clear() override;
    void repaint() override;
    QString currentText() const override;

private:
    QListWidget* list_;
};

} // namespace pelmora::platform
