#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::platform {

// The operations both list controls offer, so that the editing commands and
// the verdict are written once for the combo box and the list box.
class ListControl {
public:
    virtual ~ListControl() = default;

    // Adds one entry in its sorted place; empty and repeated texts are accepted.
    virtual void addEntry(const QString& text) = 0;
    // Replaces every entry with these, which the caller has in sorted order.
    virtual void setEntries(const QStringList& entries) = 0;
    virtual int count() const = 0;
    // 0 for the first entry, -1 when no entry is selected.
    virtual int selectionIndex() const = 0;
    // Indexes outside 0 .. count - 1 leave the list as it is.
    virtual void removeEntry(int index) = 0;
    virtual void clear() = 0;
    // Redraws at once; entries and selection stay.
    virtual void repaint() = 0;
    // The combo box's edit text, or the list box's selected entry.
    virtual QString currentText() const = 0;
};

} // namespace pelmora::platform
