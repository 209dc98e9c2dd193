/*
 * Builds the main window and routes its buttons and menu to the objects that do the work. The
 * constructor creates the menu, then the two sides, then the dividing line, and only afterwards
 * sets the tab order and connects signals, since both of those use the widget pointers the earlier
 * steps fill in. Each side wraps its list widget in a list control and hands that, with an input
 * and a result box, to a ListSide. From then on a click reaches the ListSide, which works on the
 * list through the control.
 */
#include "Form1.h"

#include "ComboListControl.h"
#include "LineWidget.h"
#include "ListBoxControl.h"
#include "Twips.h"
#include "WordListView.h"
#include "frmAbout.h"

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

// Names and positions a new widget and returns it with its own type, so creation and placing fit
// in one expression. The geometry is relative to the parent: Text3 at (120, 1200) in Frame6 at
// (5520, 360) lands at (5640, 1560) in the client area, in twips.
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
    // An auto-default button in a dialog answers Enter. Turning it off here makes that independent
    // of the window the button is put in.
    pushButton->setAutoDefault(false);
    return pushButton;
}

QLineEdit* textBox(const char* name, const QString& text, const QString& accessibleName,
                   QRect geometry, QWidget* parent)
{
    auto* lineEdit = placed(new QLineEdit(text, parent), name, geometry);
    // A line edit has no caption, and no label is tied to it as a buddy, so this name is what
    // tells a screen reader which box it is on.
    lineEdit->setAccessibleName(accessibleName);
    return lineEdit;
}

QLabel* label(const char* name, const QString& caption, QRect geometry, QWidget* parent)
{
    auto* text = placed(new QLabel(caption, parent), name, geometry);
    text->setWordWrap(true);
    return text;
}

} // namespace

// The flags leave out the minimise and maximise hints, in keeping with the fixed size.
// systemParts_ is stored for showAbout, which may run long after construction.
Form1::Form1(about::SystemParts systemParts, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint)
    , systemParts_(systemParts)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pelmora everything you need to know made by Dravik"));
    // A twip is 1/1440 inch, so at 96 dots per inch this is 10860 / 15 = 724 by 7785 / 15 = 519
    // pixels. The height includes the menu bar, which takes its share from the client area.
    setFixedSize(platform::pixels(10860), platform::pixels(7785));

    createMenu();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    createListSide(client);
    createComboSide(client);
    // Created after the frames, the line is stacked above them. Its lower end at 7800 lies beyond
    // the window height of 7785, so it runs down to the bottom edge.
    auto* line1 = new platform::LineWidget(twipsPoint(5280, 120), twipsPoint(5280, 7800), 2,
                                           palette().color(QPalette::WindowText), client);
    line1->setObjectName(QStringLiteral("Line1"));

    setTabOrderAndFocus();
    connectControls();
}

// Defined here, where the list control types are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
Form1::~Form1() = default;

void Form1::createMenu()
{
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("CmdFile"));
    exitAction_ = fileMenu->addAction(QStringLiteral("exit"));
    exitAction_->setObjectName(QStringLiteral("CmdExit"));
    // About is an action placed directly on the menu bar, so it triggers at once instead of
    // opening a menu.
    aboutAction_ = menuBar()->addAction(QStringLiteral("About"));
    aboutAction_->setObjectName(QStringLiteral("CmdAbout"));
}

void Form1::createListSide(QWidget* client)
{
    auto* frame6 =
        frame("Frame6", QStringLiteral("Main listbox"), twipsRect(5520, 360, 4935, 2055), client);
    lijst_ = placed(new platform::WordListView(frame6), "lijst", twipsRect(120, 240, 3375, 255));
    lijst_->setAccessibleName(QStringLiteral("Main listbox"));
    text3_ = textBox("Text3", QStringLiteral("You have selected......."),
                     QStringLiteral("List box verdict"), twipsRect(120, 1200, 2895, 285), frame6);
    label("Label2", QStringLiteral("This tells you what you have selected"),
          twipsRect(240, 720, 3015, 255), frame6);

    auto* frame7 =
        frame("Frame7", QStringLiteral("Frame7"), twipsRect(5520, 2760, 4935, 1815), client);
    text4_ = textBox("Text4", QString(), QStringLiteral("List box entry to add"),
                     twipsRect(1200, 480, 2295, 285), frame7);
    command5_ = button("Command5", QStringLiteral("add"), twipsRect(1200, 1320, 2295, 195), frame7);

    auto* frame8 =
        frame("Frame8", QStringLiteral("Listbox remove, delete everything, refresh list"),
              twipsRect(5640, 5040, 4815, 2175), client);
    command6_ = button("Command6", QStringLiteral("remove selected item"),
                       twipsRect(960, 480, 2415, 195), frame8);
    command7_ = button("Command7", QStringLiteral("delete everything"),
                       twipsRect(960, 840, 2415, 195), frame8);
    command8_ =
        button("Command8", QStringLiteral("refresh list"), twipsRect(960, 1320, 2415, 195), frame8);

    // The control must exist before the ListSide, which keeps a reference to it. The starting
    // words go in through the control, the same way as later additions.
    listBox_ = std::make_unique<platform::ListBoxControl>(lijst_);
    for (const char* word : {"hella", "hello", "holloa"})
        listBox_->addEntry(QString::fromLatin1(word));
    // The input box comes before the result box. Both are QLineEdit pointers, so swapping them
    // would still compile, but add would then read the verdict box and verdicts would overwrite
    // the input.
    listSide_ = std::make_unique<ListSide>(*listBox_, text4_, text3_, listVerdictEndings);
}

void Form1::createComboSide(QWidget* client)
{
    auto* frame1 =
        frame("Frame1", QStringLiteral("main Combobox "), twipsRect(240, 240, 4695, 2415), client);
    text1_ = textBox("Text1", QStringLiteral("You have selected......"),
                     QStringLiteral("Combo box verdict"), twipsRect(240, 1440, 3615, 285), frame1);
    combo1_ = placed(new QComboBox(frame1), "Combo1", twipsRect(240, 480, 3615, 315));
    combo1_->setAccessibleName(QStringLiteral("main Combobox"));
    // Made editable at once, so its edit part follows it in the focus chain.
    comboList_ = std::make_unique<platform::ComboListControl>(combo1_);
    command9_ =
        button("Command9", QStringLiteral("check"), twipsRect(1080, 2040, 1935, 255), frame1);
    label("Label3", QStringLiteral("Main "), twipsRect(360, 240, 2415, 255), frame1);
    label("Label1", QStringLiteral("This tells you what you have selected"),
          twipsRect(240, 960, 3015, 255), frame1);

    auto* frame3 = frame("Frame3", QStringLiteral("Combo remove, delete everything, refresh list"),
                         twipsRect(240, 4680, 4695, 2295), client);
    command4_ = button("Command4", QStringLiteral("refresh list"), twipsRect(1080, 1440, 2175, 195),
                       frame3);
    command3_ = button("Command3", QStringLiteral("delete everything"),
                       twipsRect(1080, 960, 2175, 195), frame3);
    command2_ = button("Command2", QStringLiteral("remove selected item"),
                       twipsRect(1080, 600, 2175, 195), frame3);

    // Frame1 ends at 240 + 2415 = 2655 and Frame2 starts at 2640, so they overlap by 15 twips.
    // Frame2 is created later and therefore lies on top.
    auto* frame2 =
        frame("Frame2", QStringLiteral("Combo add item"), twipsRect(240, 2640, 4695, 1815), client);
    text2_ = textBox("Text2", QString(), QStringLiteral("Combo box entry to add"),
                     twipsRect(1200, 600, 2415, 285), frame2);
    command1_ = button("Command1", QStringLiteral("add"), twipsRect(1200, 1320, 2415, 195), frame2);

    for (const char* word : {"hello", "helo", "holle"})
        comboList_->addEntry(QString::fromLatin1(word));
    // Set after the words are added, because a QComboBox that gets its first item may select it
    // and show its text. It also needs the edit part, which exists once comboList_ has been made.
    combo1_->setEditText(QStringLiteral("list"));
    comboSide_ = std::make_unique<ListSide>(*comboList_, text2_, text1_, comboVerdictEndings);
}

void Form1::setTabOrderAndFocus()
{
    // Ordered by tab position; frames and labels never take the focus.
    QWidget* const order[] = {command1_, text2_,    command2_, command3_, command4_,
                              command9_, combo1_,   text1_,    command8_, command7_,
                              command6_, command5_, text4_,    text3_,    lijst_};
    // Each call puts the second widget right after the first, so the pairs must be linked from
    // front to back: command1_ to text2_, then text2_ to command2_, and so on. The 15 widgets make
    // 14 pairs, and the i + 1 bound keeps order[i + 1] inside the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    command1_->setFocus();
}

// The lambdas look up comboSide_ and listSide_ when a signal arrives, not when it is connected.
// Passing this as context ends the connections along with the window.
void Form1::connectControls()
{
    connect(exitAction_, &QAction::triggered, qApp, &QCoreApplication::quit);
    connect(aboutAction_, &QAction::triggered, this, &Form1::showAbout);

    connect(command1_, &QPushButton::clicked, this, [this] { comboSide_->add(); });
    connect(command2_, &QPushButton::clicked, this, [this] { comboSide_->removeSelected(); });
    connect(command3_, &QPushButton::clicked, this, [this] { comboSide_->deleteEverything(); });
    connect(command4_, &QPushButton::clicked, this, [this] { comboSide_->refresh(); });
    // The combo side gives its verdict only on this button; choosing or typing an entry does not
    // trigger one. The list side has no such button and answers to the list itself.
    connect(command9_, &QPushButton::clicked, this, [this] { comboSide_->giveVerdict(); });

    // Enter on an entry gives keyboard users the verdict a click gives.
    connect(lijst_, &QAbstractItemView::clicked, this, [this] { listSide_->giveVerdict(); });
    connect(lijst_, &QAbstractItemView::activated, this, [this] { listSide_->giveVerdict(); });
    connect(command5_, &QPushButton::clicked, this, [this] { listSide_->add(); });
    connect(command6_, &QPushButton::clicked, this, [this] { listSide_->removeSelected(); });
    connect(command7_, &QPushButton::clicked, this, [this] { listSide_->deleteEverything(); });
    connect(command8_, &QPushButton::clicked, this, [this] { listSide_->refresh(); });
}

// One About window at a time; once closed it is gone, and the next one is loaded afresh.
void Form1::showAbout()
{
    // about_ is a QPointer, which becomes null when the window it points to is destroyed. A plain
    // pointer would still look valid after the About window had deleted itself.
    if (!about_)
        about_ = new about::frmAbout(systemParts_, this);
    about_->show();
    // show() changes nothing when the window is already visible, so it is also raised and
    // activated in case it lies behind others.
    about_->raise();
    about_->activateWindow();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program even while the About window is open.
    event->accept();
    // quit() returns to this handler; the program ends once control is back in the event loop.
    QCoreApplication::quit();
}

} // namespace pelmora::app
