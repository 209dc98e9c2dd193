#include "Side.h"

#include "Announcer.h"
#include "ListControl.h"

#include <QLineEdit>

#include <utility>

namespace pelmora::app {

Side::Side(platform::ListControl& list, QLineEdit* input, QLineEdit* result, VerdictEndings endings)
    : list_(list)
    , input_(input)
    , result_(result)
    , announcer_(new platform::Announcer(result->parentWidget()))
    , endings_(std::move(endings))
{
}

void Side::add()
{
    list_.addEntry(input_->text());
}

void Side::removeSelected()
{
    list_.removeEntry(list_.selectionIndex());
}

void Side::deleteEverything()
{
    list_.clear();
}

void Side::refresh()
{
    list_.repaint();
}

void Side::giveVerdict()
{
    const QString verdict = verdictText(list_.currentText(), endings_);
    result_->setText(verdict);
    announcer_->announce(verdict);
}

} // namespace pelmora::app
