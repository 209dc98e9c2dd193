#include "MainWindow.h"

#include "AboutWindow.h"
#include "ComboBoxAccessible.h"
#include "ComboEditLeave.h"
#include "ComboListControl.h"
#include "ControlTable.h"
#include "FocusRing.h"
#include "LineEditAccessible.h"
#include "ListBoxControl.h"
#include "MenuBarKeys.h"
#include "ReadingFocus.h"
#include "Side.h"
#include "SideDesign.h"
#include "StartingEntries.h"
#include "Twips.h"
#include "WholeRows.h"
#include "WindowControls.h"
#include "WorkAreaFit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

namespace pelmora::app {

MainWindow::MainWindow(about::SystemParts systemParts, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint)
    , systemParts_(systemParts)
{
    setObjectName(QString::fromLatin1(mainWindowName));
    setWindowTitle(QString::fromUtf8(mainWindowCaption));

    createMenu();
    const QSize natural(platform::fontScaledPixels(mainWindowWidth),
                        platform::fontScaledPixels(mainWindowHeight));
    // The window's layout gives the menu bar its height for the window's
    // width, which under the Windows styles is a pixel more than its size
    // hint: the controls would no longer fit, and scroll.
    const int menuHeight = menuBar()->heightForWidth(natural.width());
    auto* fit = new platform::WorkAreaFit(this, natural, natural - QSize(0, menuHeight));
    QWidget* client = fit->content();
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(fit->scrollArea());
    const platform::WindowControls controls(controlTable, client);
    platform::makeLine(dividingLine, palette().color(QPalette::WindowText), client);

    comboWidgets_ = sideWidgets(comboSideDesign, controls);
    listWidgets_ = sideWidgets(listSideDesign, controls);
    auto* combo = controls.get<QComboBox>(comboSideDesign.list);
    auto* list = controls.get<QListView>(listSideDesign.list);
    platform::keepAccessibleName(combo);
    platform::leaveComboEditSilently(combo);
    comboSide_ = new Side(std::make_unique<platform::ComboListControl>(combo), comboWidgets_,
                          *comboSideDesign.endings, this);
    auto listBox = std::make_unique<platform::ListBoxControl>(list);
    listBox_ = listBox.get();
    listSide_ = new Side(std::move(listBox), listWidgets_, *listSideDesign.endings, this);
    comboSide_->list().setEntries(startingEntries(comboSideDesign.startingWords, QLocale()));
    combo->setEditText(QString::fromUtf8(controls.row(comboSideDesign.list).caption));
    listSide_->list().setEntries(startingEntries(listSideDesign.startingWords, QLocale()));
    platform::showWholeRows(list);
    describeSide(comboSideDesign, comboWidgets_, controls);
    describeSide(listSideDesign, listWidgets_, controls);

    controls.orderTabsAndFocusFirst();
    new platform::FocusRing(controls.focusable(), client);
    connectControls();
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenu()
{
    QMenu* file = menuBar()->addMenu(QString::fromUtf8(fileMenu.caption));
    file->setObjectName(QString::fromLatin1(fileMenu.name));
    exitAction_ = file->addAction(QString::fromUtf8(exitItem.caption));
    exitAction_->setObjectName(QString::fromLatin1(exitItem.name));
    aboutAction_ = menuBar()->addAction(QString::fromUtf8(aboutItem.caption));
    aboutAction_->setObjectName(QString::fromLatin1(aboutItem.name));
    menuKey_ = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuBarKeys_ = new platform::MenuBarKeys(menuBar(), platform::platformF10Habit());
}

SideWidgets MainWindow::sideWidgets(const SideDesign& design,
                                    const platform::WindowControls& controls)
{
    // The values follow the member order of SideWidgets. The buttons share one type, so two
    // swapped lines would still compile and give a button the other's command. A design without a
    // check name yields a null check button.
    return {controls.widget(design.list),
            controls.get<QLineEdit>(design.input),
            controls.get<QLineEdit>(design.result),
            controls.get<QPushButton>(design.add),
            controls.get<QPushButton>(design.remove),
            controls.get<QPushButton>(design.deleteEverything),
            controls.get<QPushButton>(design.refresh),
            design.check ? controls.get<QPushButton>(design.check) : nullptr};
}

// Both sides look alike; what a screen reader hears tells them apart.
void MainWindow::describeSide(const SideDesign& design, const SideWidgets& widgets,
                              const platform::WindowControls& controls)
{
    widgets.list->setAccessibleName(QString::fromUtf8(design.listName));
    widgets.input->setAccessibleName(QString::fromUtf8(design.inputName));
    widgets.result->setAccessibleName(QString::fromUtf8(design.resultName));
    widgets.result->setAccessibleDescription(QString::fromUtf8(design.resultDescription));
    platform::readOnKeyboardFocus(widgets.result);
    platform::reportWholeTextRuns(widgets.input);
    platform::reportWholeTextRuns(widgets.result);
    // As the label's buddy, the result box receives the focus when a mnemonic in the label is
    // pressed.
    controls.get<QLabel>(design.resultLabel)->setBuddy(widgets.result);
    // The check button is left out: it exists on one side only, so its caption is not shared and
    // its pointer may be null.
    for (QPushButton* sharedCaption :
         {widgets.add, widgets.remove, widgets.deleteEverything, widgets.refresh})
        sharedCaption->setAccessibleDescription(QString::fromUtf8(design.sharedCaptionDescription));
}

void MainWindow::connectControls()
{
    connect(exitAction_, &QAction::triggered, qApp, &QCoreApplication::quit);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::showAbout);
    connect(menuKey_, &QShortcut::activated, menuBarKeys_, &platform::MenuBarKeys::f10Pressed);
    connectSide(comboWidgets_, comboSide_);
    connectSide(listWidgets_, listSide_);
    // Each side has its own trigger for the verdict, so these two stay out of connectSide: the
    // combo side has a check button, while on the list side that pointer is null and a click on
    // the list serves instead.
    connect(comboWidgets_.check, &QPushButton::clicked, comboSide_, &Side::giveVerdict);
    connect(listBox_, &platform::ListBoxControl::clicked, listSide_, &Side::giveVerdict);
}

void MainWindow::connectSide(const SideWidgets& widgets, Side* side)
{
    // With the side as receiver, Qt drops these connections when the side is destroyed.
    connect(widgets.add, &QPushButton::clicked, side, &Side::add);
    connect(widgets.remove, &QPushButton::clicked, side, &Side::removeSelected);
    connect(widgets.deleteEverything, &QPushButton::clicked, side, &Side::deleteEverything);
    connect(widgets.refresh, &QPushButton::clicked, side, &Side::refresh);
}

// One About window at a time; once closed it is gone, and the next one is loaded afresh.
void MainWindow::showAbout()
{
    // The pointer turns null by itself once the window is destroyed. While it still exists,
    // choosing About again creates nothing and brings the same window forward.
    if (!about_)
        about_ = new about::AboutWindow(systemParts_, this);
    about_->show();
    // Showing a window that is already visible does not lift it above others, so it is raised and
    // then asked for the keyboard focus.
    about_->raise();
    about_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program even while the About window is open.
    event->accept();
    QCoreApplication::quit();
}

} // namespace pelmora::app
