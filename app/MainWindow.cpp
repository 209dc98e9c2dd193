#include "MainWindow.h"

#include "AboutWindow.h"
#include "ComboBoxAccessible.h"
#include "ComboListControl.h"
#include "LineWidget.h"
#include "ListBoxControl.h"
#include "Twips.h"
#include "WordListView.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace pelmora::app {

using platform::twipsPoint;
using platform::twipsRect;

namespace {

template <typename Widget> Widget* placed(Widget* widget, const char* name, QRect geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

QGroupBox* frame(const char* name, const QString& caption, QRect geometry, QWidget* parent)
{
    return placed(new QGroupBox(caption, parent), name, geometry);
}

QPushButton* button(const char* name, const QString& caption, QRect geometry, QWidget* parent)
{
    auto* pushButton = placed(new QPushButton(caption, parent), name, geometry);
    // Enter and Return press the focused button, as Space does. A main window
    // has no default button, so Enter anywhere else stays unhandled.
    pushButton->setAutoDefault(true);
    return pushButton;
}

QLineEdit* textBox(const char* name, const QString& text, const QString& accessibleName,
                   QRect geometry, QWidget* parent)
{
    auto* lineEdit = placed(new QLineEdit(text, parent), name, geometry);
    lineEdit->setAccessibleName(accessibleName);
    // An empty box reports its first caret position only as it first takes
    // the focus, just before the focus itself, and Orca then moves to it
    // without naming it; reported now, that first focus is spoken like any.
    if (text.isEmpty())
        lineEdit->setCursorPosition(0);
    return lineEdit;
}

QLabel* label(const char* name, const QString& caption, QRect geometry, QWidget* parent)
{
    auto* text = placed(new QLabel(caption, parent), name, geometry);
    text->setWordWrap(true);
    return text;
}

} // namespace

MainWindow::MainWindow(about::SystemParts systemParts, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint)
    , systemParts_(systemParts)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pelmora everything you need to know made by Dravik"));
    setFixedSize(platform::fontScaledPixels(10860), platform::fontScaledPixels(7785));

    createMenu();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    createListSide(client);
    createComboSide(client);
    auto* line1 = new platform::LineWidget(twipsPoint(5280, 120), twipsPoint(5280, 7800), 2,
                                           palette().color(QPalette::WindowText), client);
    line1->setObjectName(QStringLiteral("Line1"));

    setTabOrderAndFocus();
    connectControls();
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenu()
{
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("CmdFile"));
    exitAction_ = fileMenu->addAction(QStringLiteral("exit"));
    exitAction_->setObjectName(QStringLiteral("CmdExit"));
    aboutAction_ = menuBar()->addAction(QStringLiteral("About"));
    aboutAction_->setObjectName(QStringLiteral("CmdAbout"));
}

void MainWindow::createListSide(QWidget* client)
{
    auto* frame6 =
        frame("Frame6", QStringLiteral("Main listbox"), twipsRect(5520, 360, 4935, 2055), client);
    listBox_ = placed(new platform::WordListView(frame6), "lijst", twipsRect(120, 240, 3375, 255));
    // One row high: a horizontal scroll bar would cover it, so a long entry is
    // cut at the right edge instead.
    listBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listBox_->setTextElideMode(Qt::ElideNone);
    listBox_->setAccessibleName(QStringLiteral("Main listbox"));
    listVerdictBox_ =
        textBox("Text3", QStringLiteral("You have selected......."),
                QStringLiteral("List box verdict"), twipsRect(120, 1200, 2895, 285), frame6);
    listVerdictBox_->setAccessibleDescription(QStringLiteral("Shows the list box's verdict"));
    label("Label2", QStringLiteral("This tells you what you have selected"),
          twipsRect(240, 720, 3015, 255), frame6)
        ->setBuddy(listVerdictBox_);

    auto* frame7 =
        frame("Frame7", QStringLiteral("Frame7"), twipsRect(5520, 2760, 4935, 1815), client);
    listInputBox_ = textBox("Text4", QString(), QStringLiteral("List box entry to add"),
                            twipsRect(1200, 480, 2295, 285), frame7);
    listAddButton_ =
        button("Command5", QStringLiteral("add"), twipsRect(1200, 1320, 2295, 195), frame7);

    auto* frame8 =
        frame("Frame8", QStringLiteral("Listbox remove, delete everything, refresh list"),
              twipsRect(5640, 5040, 4815, 2175), client);
    listRemoveButton_ = button("Command6", QStringLiteral("remove selected item"),
                               twipsRect(960, 480, 2415, 195), frame8);
    listDeleteEverythingButton_ = button("Command7", QStringLiteral("delete everything"),
                                         twipsRect(960, 840, 2415, 195), frame8);
    listRefreshButton_ =
        button("Command8", QStringLiteral("refresh list"), twipsRect(960, 1320, 2415, 195), frame8);

    // Both sides have buttons of the same captions.
    for (QPushButton* sharedCaption :
         {listAddButton_, listRemoveButton_, listDeleteEverythingButton_, listRefreshButton_})
        sharedCaption->setAccessibleDescription(QStringLiteral("Acts on the list box"));

    listBoxControl_ = std::make_unique<platform::ListBoxControl>(listBox_);
    for (const char* word : {"hella", "hello", "holloa"})
        listBoxControl_->addEntry(QString::fromLatin1(word));
    listSide_ = std::make_unique<Side>(*listBoxControl_, listInputBox_, listVerdictBox_,
                                       listVerdictEndings);
}

void MainWindow::createComboSide(QWidget* client)
{
    auto* frame1 =
        frame("Frame1", QStringLiteral("main Combobox "), twipsRect(240, 240, 4695, 2415), client);
    comboVerdictBox_ =
        textBox("Text1", QStringLiteral("You have selected......"),
                QStringLiteral("Combo box verdict"), twipsRect(240, 1440, 3615, 285), frame1);
    comboVerdictBox_->setAccessibleDescription(QStringLiteral("Shows the combo box's verdict"));
    comboBox_ = placed(new QComboBox(frame1), "Combo1", twipsRect(240, 480, 3615, 315));
    platform::keepAccessibleName(comboBox_);
    comboBox_->setAccessibleName(QStringLiteral("main Combobox"));
    // Made editable at once, so its edit part follows it in the focus chain.
    comboListControl_ = std::make_unique<platform::ComboListControl>(comboBox_);
    comboCheckButton_ =
        button("Command9", QStringLiteral("check"), twipsRect(1080, 2040, 1935, 255), frame1);
    label("Label3", QStringLiteral("Main "), twipsRect(360, 240, 2415, 255), frame1);
    label("Label1", QStringLiteral("This tells you what you have selected"),
          twipsRect(240, 960, 3015, 255), frame1)
        ->setBuddy(comboVerdictBox_);

    auto* frame3 = frame("Frame3", QStringLiteral("Combo remove, delete everything, refresh list"),
                         twipsRect(240, 4680, 4695, 2295), client);
    comboRefreshButton_ = button("Command4", QStringLiteral("refresh list"),
                                 twipsRect(1080, 1440, 2175, 195), frame3);
    comboDeleteEverythingButton_ = button("Command3", QStringLiteral("delete everything"),
                                          twipsRect(1080, 960, 2175, 195), frame3);
    comboRemoveButton_ = button("Command2", QStringLiteral("remove selected item"),
                                twipsRect(1080, 600, 2175, 195), frame3);

    auto* frame2 =
        frame("Frame2", QStringLiteral("Combo add item"), twipsRect(240, 2640, 4695, 1815), client);
    comboInputBox_ = textBox("Text2", QString(), QStringLiteral("Combo box entry to add"),
                             twipsRect(1200, 600, 2415, 285), frame2);
    comboAddButton_ =
        button("Command1", QStringLiteral("add"), twipsRect(1200, 1320, 2415, 195), frame2);

    for (QPushButton* sharedCaption :
         {comboAddButton_, comboRemoveButton_, comboDeleteEverythingButton_, comboRefreshButton_})
        sharedCaption->setAccessibleDescription(QStringLiteral("Acts on the combo box"));

    for (const char* word : {"hello", "helo", "holle"})
        comboListControl_->addEntry(QString::fromLatin1(word));
    comboBox_->setEditText(QStringLiteral("list"));
    comboSide_ = std::make_unique<Side>(*comboListControl_, comboInputBox_, comboVerdictBox_,
                                        comboVerdictEndings);
}

void MainWindow::setTabOrderAndFocus()
{
    // Ordered by tab position; frames and labels never take the focus.
    QWidget* const order[] = {comboAddButton_,
                              comboInputBox_,
                              comboRemoveButton_,
                              comboDeleteEverythingButton_,
                              comboRefreshButton_,
                              comboCheckButton_,
                              comboBox_,
                              comboVerdictBox_,
                              listRefreshButton_,
                              listDeleteEverythingButton_,
                              listRemoveButton_,
                              listAddButton_,
                              listInputBox_,
                              listVerdictBox_,
                              listBox_};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    comboAddButton_->setFocus();
}

void MainWindow::connectControls()
{
    connect(exitAction_, &QAction::triggered, qApp, &QCoreApplication::quit);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::showAbout);

    connect(comboAddButton_, &QPushButton::clicked, this, [this] { comboSide_->add(); });
    connect(comboRemoveButton_, &QPushButton::clicked, this,
            [this] { comboSide_->removeSelected(); });
    connect(comboDeleteEverythingButton_, &QPushButton::clicked, this,
            [this] { comboSide_->deleteEverything(); });
    connect(comboRefreshButton_, &QPushButton::clicked, this, [this] { comboSide_->refresh(); });
    connect(comboCheckButton_, &QPushButton::clicked, this, [this] { comboSide_->giveVerdict(); });

    // Enter on an entry gives keyboard users the verdict a click gives.
    connect(listBox_, &QAbstractItemView::clicked, this, [this] { listSide_->giveVerdict(); });
    connect(listBox_, &QAbstractItemView::activated, this, [this] { listSide_->giveVerdict(); });
    connect(listAddButton_, &QPushButton::clicked, this, [this] { listSide_->add(); });
    connect(listRemoveButton_, &QPushButton::clicked, this,
            [this] { listSide_->removeSelected(); });
    connect(listDeleteEverythingButton_, &QPushButton::clicked, this,
            [this] { listSide_->deleteEverything(); });
    connect(listRefreshButton_, &QPushButton::clicked, this, [this] { listSide_->refresh(); });
}

// One About window at a time; once closed it is gone, and the next one is loaded afresh.
void MainWindow::showAbout()
{
    if (!about_)
        about_ = new about::AboutWindow(systemParts_, this);
    about_->show();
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
