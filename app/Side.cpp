/*
 * Carries out one side's commands: each slot acts on the list control, then passes a status text
 * to the announcer. The side owns the list control but only borrows the input and result boxes.
 */
#include "Side.h"

#include "Announcer.h"
#include "EditingStatus.h"
#include "ListControl.h"

#include <QLineEdit>

#include <utility>

namespace pelmora::app {

Side::Side(std::unique_ptr<platform::ListControl> list, const SideWidgets& widgets,
           VerdictEndings endings, QObject* parent)
    : QObject(parent)
    , list_(std::move(list))
    , input_(widgets.input)
    , result_(widgets.result)
    , announcer_(new platform::Announcer(widgets.result->parentWidget()))
    , endings_(std::move(endings))
{
}

Side::~Side() = default;

void Side::add()
{
    const QString text = input_->text();
    // The text goes in just as typed, empty text included, and stays in the input box. The count
    // is read afterwards, so it reflects the addition.
    list_->addEntry(text);
    announcer_->announce(addedStatus(text, list_->count()));
}

void Side::removeSelected()
{
    const int selected = list_->selectionIndex();
    // A negative index means that nothing is selected; the list stays as it is and the user still
    // hears a reply.
    if (selected < 0) {
        announcer_->announce(nothingRemovedStatus());
        return;
    }
    // The selected entry's text, read before it goes.
    const QString text = list_->currentText();
    list_->removeEntry(selected);
    announcer_->announce(removedStatus(text, list_->count()));
}

void Side::deleteEverything()
{
    list_->clear();
    announcer_->announce(deletedStatus());
}

void Side::refresh()
{
    list_->repaint();
    announcer_->announce(repaintedStatus(list_->count()));
}

void Side::giveVerdict()
{
    const QString verdict = verdictText(list_->currentText(), endings_);
    result_->setText(verdict);
    // A verdict longer than the box shows its start, where it says what it is.
    result_->setCursorPosition(0);
    announcer_->announce(verdict);
}

} // namespace pelmora::app
