#include "Side.h"

#include "Announcer.h"
#include "ListControl.h"

#include <QLineEdit>

#include <utility>

namespace pelmora::app {

Side::Side(std::unique_ptr<platform::ListControl> list, QLineEdit* input, QLineEdit* result,
           VerdictEndings endings, QObject* parent)
    : QObject(parent)
    , list_(std::move(list))
    , input_(input)
    , result_(result)
    , announcer_(new platform::Announcer(result->parentWidget()))
    , endings_(std::move(endings))
{
}

Side::~Side() = default;

void Side::add()
{
    list_->addEntry(input_->text());
}

void Side::removeSelected()
{
    list_->removeEntry(list_->selectionIndex());
}

void Side::deleteEverything()
{
    list_->clear();
}

void Side::refresh()
{
    list_->repaint();
}

void Side::giveVerdict()
{
    const QString verdict = verdictText(list_->currentText(), endings_);
    result_->setText(verdict);
    announcer_->announce(verdict);
}

} // namespace pelmora::app
