/*
 * Declares the window that ties the two sides to their widgets and menu. The constructor fills the
 * members below once, and the connections made there use them afterwards; only about_ changes
 * during the run.
 */
#pragma once

#include "SideWidgets.h"
#include "SystemParts.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QShortcut;

namespace pelmora::about {
class AboutWindow;
}

namespace pelmora::platform {
class ListBoxControl;
class MenuBarKeys;
class WindowControls;
} // namespace pelmora::platform

namespace pelmora::app {

class Side;
struct SideDesign;

// The main window, built from its control table: the combo side on the left,
// the list side on the right.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(about::SystemParts systemParts, QWidget* parent = nullptr);
    ~MainWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenu();
    static SideWidgets sideWidgets(const SideDesign& design,
                                   const platform::WindowControls& controls);
    static void describeSide(const SideDesign& design, const SideWidgets& widgets,
                             const platform::WindowControls& controls);
    void connectControls();
    void connectSide(const SideWidgets& widgets, Side* side);
    void showAbout();

    // Kept because each new About window is given it, long after the constructor has returned.
    about::SystemParts systemParts_;
    // Becomes null when the About window is destroyed, which is how showAbout knows to create
    // another.
    QPointer<about::AboutWindow> about_;

    QAction* exitAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QShortcut* menuKey_ = nullptr;
    platform::MenuBarKeys* menuBarKeys_ = nullptr;

    SideWidgets comboWidgets_{};
    SideWidgets listWidgets_{};
    Side* comboSide_ = nullptr;
    Side* listSide_ = nullptr;
    // Belongs to listSide_, which holds it as its ListControl; valid only while that side lives.
    platform::ListBoxControl* listBox_ = nullptr;
};

} // namespace pelmora::app
