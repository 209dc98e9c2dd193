/*
 * Ties one word list to its two text boxes. Text flows from the input box into the list on add,
 * and from the list through verdictText into the result box on giveVerdict; the remaining commands
 * go straight to the ListControl.
 */
#include "ListSide.h"

#include "Announcer.h"
#include "ListControl.h"

#include <QLineEdit>

#include <utility>

namespace pelmora::app {

// The list and both boxes are borrowed and must outlive this object. The result box needs its
// parent already, since the announcer is created on it.
ListSide::ListSide(platform::ListControl& list, QLineEdit* input, QLineEdit* result,
                   VerdictEndings endings)
    : list_(list)
    , input_(input)
    , result_(result)
    , announcer_(new platform::Announcer(result->parentWidget()))
    , endings_(std::move(endings))
{
}

void ListSide::add()
{
    // The text goes in exactly as typed, spaces or nothing at all included, and the input box
    // keeps it.
    list_.addEntry(input_->text());
}

void ListSide::removeSelected()
{
    list_.removeEntry(list_.selectionIndex());
}

void ListSide::deleteEverything()
{
    list_.clear();
}

void ListSide::refresh()
{
    list_.repaint();
}

void ListSide::giveVerdict()
{
    const QString verdict = verdictText(list_.currentText(), endings_);
    result_->setText(verdict);
    announcer_->announce(verdict);
}

} // namespace pelmora::app
