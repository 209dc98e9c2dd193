/*
 * Declares the main window's state, which falls into two kinds of ownership. The widget and action
 * pointers are plain because Qt's parent-child tree deletes what they point to; the list controls
 * and the ListSides are held by unique_ptr. The plain pointers start as null and are filled in by
 * the create methods, which the constructor runs before anything uses them.
 */
#pragma once

#include "ListSide.h"
#include "SystemParts.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QAction;
class QComboBox;
class QListView;
class QPushButton;

namespace pelmora::platform {
class ComboListControl;
class ListBoxControl;
} // namespace pelmora::platform

namespace pelmora::about {
class frmAbout;
}

namespace pelmora::app {

// The main window: the combo side on the left, the list side on the right.
class Form1 final : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(about::SystemParts systemParts, QWidget* parent = nullptr);
    ~Form1() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenu();
    void createComboSide(QWidget* client);
    void createListSide(QWidget* client);
    void setTabOrderAndFocus();
    void connectControls();
    void showAbout();

    // A struct of references: copying it copies no system object, so the registry, file lookup and
    // process starter must outlive this window.
    about::SystemParts systemParts_;
    QPointer<about::frmAbout> about_;

    QAction* exitAction_ = nullptr;
    QAction* aboutAction_ = nullptr;

    QComboBox* combo1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command9_ = nullptr;

    QListView* lijst_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QPushButton* command7_ = nullptr;
    QPushButton* command8_ = nullptr;

    // Declaration order matters here: members are destroyed in reverse, so each ListSide goes
    // before the list control it refers to. The widgets go later still, in the base class
    // destructor.
    std::unique_ptr<platform::ComboListControl> comboList_;
    std::unique_ptr<platform::ListBoxControl> listBox_;
    std::unique_ptr<ListSide> comboSide_;
    std::unique_ptr<ListSide> listSide_;
};

} // namespace pelmora::app
