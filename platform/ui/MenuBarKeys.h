#pragma once

#include <QObject>

class QMenuBar;

namespace pelmora::platform {

// What F10 does to a window's menu bar: on Windows it acts as Alt does (the
// first item highlighted, no menu open); on other desktops it opens the first
// menu, as GTK's programs do.
enum class F10Habit { ActsAsAlt, OpensFirstMenu };

F10Habit platformF10Habit();

// Takes the keyboard to a menu bar for F10. Either way the bar is then in the
// keyboard mode that Alt gives it: the arrows move along it, Return and Space
// act on its item, and Escape, once its menus are closed, leaves it with the
// focus back on the control that had it. Without that mode a menu opened by
// F10 left, after Right, an item highlighted that no key reached. Qt 6.4.2's
// QMenuBar takes F10 for nothing and enters its keyboard mode only on a lone
// Alt; toolkit_faults_test's menuBarF10(plain Qt) fails once a Qt release
// gives setActiveAction the keyboard, and toggleAsAltDoes can go.
class MenuBarKeys final : public QObject {
    Q_OBJECT

public:
    MenuBarKeys(QMenuBar* bar, F10Habit habit);

    // F10 was pressed: into the menu bar, or out of it when it has the keyboard.
    void f10Pressed();

private:
    // Qt's menu bar enters and leaves its keyboard mode only on a lone Alt.
    void toggleAsAltDoes();

    QMenuBar* bar_;
    F10Habit habit_;
};

} // namespace pelmora::platform
