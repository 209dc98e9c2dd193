#include "MainWindow.h"

#include "AboutWindow.h"
#include "ComboBoxAccessible.h"
#include "ComboListControl.h"
#include "ControlTable.h"
#include "LineWidget.h"
#include "ListBoxControl.h"
#include "MenuBarKeys.h"
#include "Side.h"
#include "SideDesign.h"
#include "StartingEntries.h"
#include "Twips.h"
#include "WholeRows.h"
#include "WorkAreaFit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

#include <algorithm>
#include <cstring>
#include <vector>

namespace pelmora::app {

namespace {

const ControlRow& controlRow(const char* name)
{
    return *std::find_if(controlTable.begin(), controlTable.end(), [name](const ControlRow& row) {
        return std::strcmp(row.name, name) == 0;
    });
}

bool takesFocus(ControlKind kind)
{
    return kind != ControlKind::Frame && kind != ControlKind::Label;
}

QWidget* textBox(const QString& text, QWidget* parent)
{
    auto* lineEdit = new QLineEdit(text, parent);
    // An empty box reports its first caret position only as it first takes
    // the focus, just before the focus itself, and Orca then moves to it
    // without naming it; reported now, that first focus is spoken like any.
    if (text.isEmpty())
        lineEdit->setCursorPosition(0);
    return lineEdit;
}

QWidget* button(const QString& caption, QWidget* parent)
{
    auto* pushButton = new QPushButton(caption, parent);
    // Enter and Return press the focused button, as Space does. A main window
    // has no default button, so Enter anywhere else stays unhandled.
    pushButton->setAutoDefault(true);
    // Opaque in the window's own colour: a press repaints the button at once,
    // and the frame behind it would be repainted too, its caption laid out
    // afresh each time.
    pushButton->setBackgroundRole(QPalette::Window);
    pushButton->setAutoFillBackground(true);
    return pushButton;
}

QWidget* label(const QString& caption, QWidget* parent)
{
    auto* text = new QLabel(caption, parent);
    text->setWordWrap(true);
    return text;
}

QWidget* comboBox(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // Editable from the start, so that its edit part follows it in the focus
    // chain. Its starting text is set once its entries are in.
    combo->setEditable(true);
    return combo;
}

QWidget* listBox(QWidget* parent)
{
    auto* list = new QListView(parent);
    // One row high: a horizontal scroll bar would cover it, so a long entry is
    // cut at the right edge instead.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    return list;
}

QWidget* createControl(const ControlRow& row, QWidget* parent)
{
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case ControlKind::Frame:
        return new QGroupBox(caption, parent);
    case ControlKind::TextBox:
        return textBox(caption, parent);
    case ControlKind::Button:
        return button(caption, parent);
    case ControlKind::Label:
        return label(caption, parent);
    case ControlKind::ComboBox:
        return comboBox(parent);
    case ControlKind::ListBox:
        return listBox(parent);
    }
    return nullptr;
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

    createMenu();
    const QSize natural(platform::fontScaledPixels(10860), platform::fontScaledPixels(7785));
    // The window's layout gives the menu bar its height for the window's
    // width, which under the Windows styles is a pixel more than its size
    // hint: the controls would no longer fit, and scroll.
    const int menuHeight = menuBar()->heightForWidth(natural.width());
    auto* fit = new platform::WorkAreaFit(this, natural, natural - QSize(0, menuHeight));
    QWidget* client = fit->content();
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(fit->scrollArea());
    createControls(client);
    auto* line1 =
        new platform::LineWidget(platform::twipsPoint(5280, 120), platform::twipsPoint(5280, 7800),
                                 2, palette().color(QPalette::WindowText), client);
    line1->setObjectName(QStringLiteral("Line1"));

    comboWidgets_ = sideWidgets(comboSideDesign);
    listWidgets_ = sideWidgets(listSideDesign);
    auto* combo = static_cast<QComboBox*>(comboWidgets_.list);
    platform::keepAccessibleName(combo);
    comboSide_ = new Side(std::make_unique<platform::ComboListControl>(combo), comboWidgets_.input,
                          comboWidgets_.result, *comboSideDesign.endings, this);
    auto listBox =
        std::make_unique<platform::ListBoxControl>(static_cast<QListView*>(listWidgets_.list));
    listBox_ = listBox.get();
    listSide_ = new Side(std::move(listBox), listWidgets_.input, listWidgets_.result,
                         *listSideDesign.endings, this);
    comboSide_->list().setEntries(startingEntries(comboSideDesign.startingWords, QLocale()));
    combo->setEditText(QString::fromUtf8(controlRow(comboSideDesign.list).caption));
    listSide_->list().setEntries(startingEntries(listSideDesign.startingWords, QLocale()));
    platform::showWholeRows(static_cast<QListView*>(listWidgets_.list));
    describeSide(comboSideDesign, comboWidgets_);
    describeSide(listSideDesign, listWidgets_);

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
    menuKey_ = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuBarKeys_ = new platform::MenuBarKeys(menuBar(), platform::platformF10Habit());
}

void MainWindow::createControls(QWidget* client)
{
    for (const ControlRow& row : controlTable) {
        QWidget* parent = row.frame ? client->findChild<QWidget*>(QString::fromLatin1(row.frame),
                                                                  Qt::FindDirectChildrenOnly)
                                    : client;
        QWidget* control = createControl(row, parent);
        control->setObjectName(QString::fromLatin1(row.name));
        control->setGeometry(platform::twipsRect(row.left, row.top, row.width, row.height));
    }
}

MainWindow::SideWidgets MainWindow::sideWidgets(const SideDesign& design) const
{
    return {named<QWidget>(design.list),        named<QLineEdit>(design.input),
            named<QLineEdit>(design.result),    named<QPushButton>(design.add),
            named<QPushButton>(design.remove),  named<QPushButton>(design.deleteEverything),
            named<QPushButton>(design.refresh), named<QPushButton>(design.check)};
}

// Both sides look alike; what a screen reader hears tells them apart.
void MainWindow::describeSide(const SideDesign& design, const SideWidgets& widgets)
{
    widgets.list->setAccessibleName(QString::fromUtf8(design.listName));
    widgets.input->setAccessibleName(QString::fromUtf8(design.inputName));
    widgets.result->setAccessibleName(QString::fromUtf8(design.resultName));
    widgets.result->setAccessibleDescription(QString::fromUtf8(design.resultDescription));
    named<QLabel>(design.resultLabel)->setBuddy(widgets.result);
    for (QPushButton* sharedCaption :
         {widgets.add, widgets.remove, widgets.deleteEverything, widgets.refresh})
        sharedCaption->setAccessibleDescription(QString::fromUtf8(design.sharedCaptionDescription));
}

void MainWindow::setTabOrderAndFocus()
{
    std::vector<const ControlRow*> focusable;
    for (const ControlRow& row : controlTable) {
        if (takesFocus(row.kind))
            focusable.push_back(&row);
    }
    std::sort(focusable.begin(), focusable.end(),
              [](const ControlRow* a, const ControlRow* b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t i = 0; i + 1 < focusable.size(); ++i)
        setTabOrder(named<QWidget>(focusable[i]->name), named<QWidget>(focusable[i + 1]->name));
    named<QWidget>(focusable.front()->name)->setFocus();
}

void MainWindow::connectControls()
{
    connect(exitAction_, &QAction::triggered, qApp, &QCoreApplication::quit);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::showAbout);
    connect(menuKey_, &QShortcut::activated, menuBarKeys_, &platform::MenuBarKeys::f10Pressed);
    connectSide(comboWidgets_, comboSide_);
    connectSide(listWidgets_, listSide_);
    connect(comboWidgets_.check, &QPushButton::clicked, comboSide_, &Side::giveVerdict);
    connect(listBox_, &platform::ListBoxControl::clicked, listSide_, &Side::giveVerdict);
}

void MainWindow::connectSide(const SideWidgets& widgets, Side* side)
{
    connect(widgets.add, &QPushButton::clicked, side, &Side::add);
    connect(widgets.remove, &QPushButton::clicked, side, &Side::removeSelected);
    connect(widgets.deleteEverything, &QPushButton::clicked, side, &Side::deleteEverything);
    connect(widgets.refresh, &QPushButton::clicked, side, &Side::refresh);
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
