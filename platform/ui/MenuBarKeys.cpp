#include "MenuBarKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace pelmora::platform {

F10Habit platformF10Habit()
{
#ifdef Q_OS_WIN
    return F10Habit::ActsAsAlt;
#else
    return F10Habit::OpensFirstMenu;
#endif
}

MenuBarKeys::MenuBarKeys(QMenuBar* bar, F10Habit habit)
    : QObject(bar)
    , bar_(bar)
    , habit_(habit)
{
}

void MenuBarKeys::f10Pressed()
{
    const bool hadKeyboard = bar_->hasFocus();
    toggleAsAltDoes();
    if (!hadKeyboard && habit_ == F10Habit::OpensFirstMenu && !bar_->actions().isEmpty())
        bar_->setActiveAction(bar_->actions().constFirst());
}

// The bar watches its window for Alt's shortcut override and takes the next
// release of Alt as the lone Alt; so it is told both, as a key press tells it.
// A key event of a modifier key reports that modifier flipped: given none, the
// override reports Alt held, as a real press of Alt does.
void MenuBarKeys::toggleAsAltDoes()
{
    QKeyEvent altOverride(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(bar_->window(), &altOverride);
    QKeyEvent altRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(bar_->window(), &altRelease);
}

} // namespace pelmora::platform
