#pragma once

#include "EntryOrder.h"
#include "ListControl.h"

#include <QObject>

class QListView;
class QStringListModel;

namespace pelmora::platform {

// A list view over a string list of its own, one selectable entry at a time.
// Its click is a mouse click on an entry, and also every selection made from
// the keyboard, Enter and Space on the selected entry among them; the
// program's own changes to the list are no click.
class ListBoxControl final : public QObject, public ListControl {
    Q_OBJECT

public:
    explicit ListBoxControl(QListView* list);

    void addEntry(const QString& text) override;
    void setEntries(const QStringList& entries) override;
    int count() const override;
    int selectionIndex() const override;
    void removeEntry(int index) override;
    void clear() override;
    void repaint() override;
    QString currentText() const override;

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void fitRowGrid();
    void selectionChanged();

    QListView* list_;
    QStringListModel* entries_;
    EntryOrder order_;
    // While true, a change of the selection is no click of its own.
    bool editing_ = false;
    bool mouseDown_ = false;
};

} // namespace pelmora::platform
