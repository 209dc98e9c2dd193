#pragma once

#include "EntryOrder.h"
#include "ListControl.h"

class QComboBox;

namespace pelmora::platform {

// Sets an editable QComboBox up so its edit text stays exactly as typed: no
// entry is inserted on Enter and no case-insensitive completion rewrites it.
class ComboListControl final : public ListControl {
public:
    explicit ComboListControl(QComboBox* combo);

    void addEntry(const QString& text) override;
    void setEntries(const QStringList& entries) override;
    int count() const override;
    int selectionIndex() const override;
    void removeEntry(int index) override;
    void clear() override;
    void repaint() override;
    QString currentText() const override;

private:
    QComboBox* combo_;
    EntryOrder order_;
};

} // namespace pelmora::platform
