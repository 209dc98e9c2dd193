#include "ListSide.h"

#include "ListControl.h"

#include <QLineEdit>

#include <utility>

namespace pelmora::app {

ListSide::ListSide(platform::ListControl& list, QLineEdit* input, QLineEdit* result,
                   VerdictEndings endings)
    : list_(list)
    , input_(input)
    , result_(result)
    , endings_(std::move(endings))
{
}

void ListSide::add()
{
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
    result_->setText(verdictText(list_.currentText(), endings_));
}

} // namespace pelmora::app
