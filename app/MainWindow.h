#pragma once

#include "Side.h"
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
class AboutWindow;
}

namespace pelmora::app {

// The main window: the combo side on the left, the list side on the right.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(about::SystemParts systemParts, QWidget* parent = nullptr);
    ~MainWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenu();
    void createComboSide(QWidget* client);
    void createListSide(QWidget* client);
    void setTabOrderAndFocus();
    void connectControls();
    void showAbout();

    about::SystemParts systemParts_;
    QPointer<about::AboutWindow> about_;

    QAction* exitAction_ = nullptr;
    QAction* aboutAction_ = nullptr;

    QComboBox* comboBox_ = nullptr;
    QLineEdit* comboVerdictBox_ = nullptr;
    QLineEdit* comboInputBox_ = nullptr;
    QPushButton* comboAddButton_ = nullptr;
    QPushButton* comboRemoveButton_ = nullptr;
    QPushButton* comboDeleteEverythingButton_ = nullptr;
    QPushButton* comboRefreshButton_ = nullptr;
    QPushButton* comboCheckButton_ = nullptr;

    QListView* listBox_ = nullptr;
    QLineEdit* listVerdictBox_ = nullptr;
    QLineEdit* listInputBox_ = nullptr;
    QPushButton* listAddButton_ = nullptr;
    QPushButton* listRemoveButton_ = nullptr;
    QPushButton* listDeleteEverythingButton_ = nullptr;
    QPushButton* listRefreshButton_ = nullptr;

    std::unique_ptr<platform::ComboListControl> comboListControl_;
    std::unique_ptr<platform::ListBoxControl> listBoxControl_;
    std::unique_ptr<Side> comboSide_;
    std::unique_ptr<Side> listSide_;
};

} // namespace pelmora::app
