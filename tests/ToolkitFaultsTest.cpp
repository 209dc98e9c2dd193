// Each fault of Qt 6.4 that platform/ui works around, shown on a plain Qt
// widget beside the same widget with the workaround. When a Qt release mends a
// fault, its "plain" check fails and names the workaround to delete.

#include "Announcer.h"
#include "ComboBoxAccessible.h"
#include "ComboDriving.h"
#include "ComboEditLeave.h"
#include "ComboListControl.h"
#include "LineEditAccessible.h"
#include "ListBoxControl.h"
#include "MenuBarKeys.h"
#include "ReadingFocus.h"
#include "WholeGlyphs.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShortcut>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

#ifdef _WIN32
#include <windows.h>
#endif

#include <memory>

using namespace pelmora::platform;

namespace {

// A fault of plain Qt that is gone: the workaround it names is to go too.
QByteArray mended(const char* workaround)
{
    return QByteArray("plain Qt ") + qVersion() + " no longer shows the fault: delete " +
           workaround + " and the check of its fault here";
}

#ifdef _WIN32
bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// How many columns of a black-on-white image hold ink.
int inkColumns(const QImage& image)
{
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

// Tahoma's "m" at 14 px as GDI draws it.
QImage gdiM()
{
    constexpr int size = 40;
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const RECT area{0, 0, size, size};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    LOGFONTW logFont{};
    logFont.lfHeight = -14;
    wcscpy(logFont.lfFaceName, L"Tahoma");
    HFONT font = CreateFontIndirectW(&logFont);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 5, 5, L"m", 1);
    GdiFlush();
    QImage image = QImage(static_cast<const uchar*>(bits), size, size, QImage::Format_RGB32).copy();
    DeleteObject(SelectObject(dc, oldFont));
    DeleteObject(SelectObject(dc, oldBitmap));
    DeleteDC(dc);
    return image;
}
#endif

// Counts the times a widget is shown.
class Shows final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++count;
        return false;
    }
};

// A window with a box to start from and the widget under test after it.
struct Window {
    QWidget window;
    QLineEdit* start = new QLineEdit(&window);

    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(start);
    }
    template <typename Widget> Widget* add(Widget* widget)
    {
        window.layout()->addWidget(widget);
        return widget;
    }
    bool show()
    {
        window.show();
        window.activateWindow();
        start->setFocus();
        return QTest::qWaitForWindowActive(&window);
    }
};

// A list view of three words: plain Qt's, or the program's list box.
struct WordList {
    QListView* view;
    QStringListModel* model = nullptr;
    std::unique_ptr<ListBoxControl> control;

    WordList(Window& window, bool programs)
        : view(window.add(new QListView))
    {
        const QStringList words{QStringLiteral("hella"), QStringLiteral("hello"),
                                QStringLiteral("hullo")};
        if (programs) {
            control = std::make_unique<ListBoxControl>(view);
            control->setEntries(words);
        } else {
            model = new QStringListModel(words, view);
            view->setSelectionMode(QAbstractItemView::SingleSelection);
            view->setModel(model);
        }
    }
};

} // namespace

class ToolkitFaultsTest : public QObject {
    Q_OBJECT

private slots:
    // QAccessibleLineEdit reports an empty run of text attributes at each
    // offset; Orca, joining runs into spans, ends the last span a character
    // early ("wrong" read as "wron").
    void lineEditTextRuns_data()
    {
        QTest::addColumn<bool>("workaround");
        QTest::newRow("plain Qt") << false;
        QTest::newRow("reportWholeTextRuns") << true;
    }
    void lineEditTextRuns()
    {
        QFETCH(bool, workaround);
        QAccessible::setActive(true);
        QLineEdit box(QStringLiteral("wrong"));
        if (workaround)
            reportWholeTextRuns(&box);
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(&box)->textInterface();
        QVERIFY(text);
        int start = -1;
        int end = -1;
        text->attributes(2, &start, &end);
        const bool wholeText = start == 0 && end == 5;
        if (workaround)
            QVERIFY2(wholeText,
                     qPrintable(QStringLiteral("a run of %1 to %2").arg(start).arg(end)));
        else
            QVERIFY2(!wholeText, mended("platform/ui/LineEditAccessible"));
    }

    // On Linux QAccessibleComboBox names an editable combo box by its edit
    // text: a screen reader reads what was typed in place of the box's name.
    // On Windows it keeps the name.
    void comboBoxName_data()
    {
        QTest::addColumn<bool>("workaround");
        QTest::newRow("plain Qt") << false;
        QTest::newRow("keepAccessibleName") << true;
    }
    void comboBoxName()
    {
        QFETCH(bool, workaround);
        QAccessible::setActive(true);
        Window window;
        auto* combo = window.add(new QComboBox);
        combo->setEditable(true);
        combo->setAccessibleName(QStringLiteral("Words"));
        if (workaround)
            keepAccessibleName(combo);
        QVERIFY(window.show());
        QTest::keyClick(&window.window, Qt::Key_Tab);
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("typed"));
        const QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo);
        const QString name = box->text(QAccessible::Name);
        if (workaround) {
            QCOMPARE(name, QStringLiteral("Words"));
            QCOMPARE(box->text(QAccessible::Value), QStringLiteral("typed"));
        } else {
#ifdef Q_OS_WIN
            // Qt names it by its accessible name on Windows.
            QCOMPARE(name, QStringLiteral("Words"));
#else
            QVERIFY2(name == QStringLiteral("typed"), mended("platform/ui/ComboBoxAccessible"));
#endif
        }
    }

    // A line edit selects its whole text when Tab brings the focus to it, and
    // Orca then speaks a result box's text as "selected", and "unselected"
    // as the focus leaves.
    void resultBoxOnTab_data()
    {
        QTest::addColumn<bool>("workaround");
        QTest::newRow("plain Qt") << false;
        QTest::newRow("readOnKeyboardFocus") << true;
    }
    void resultBoxOnTab()
    {
        QFETCH(bool, workaround);
        Window window;
        auto* box = window.add(new QLineEdit(QStringLiteral("you have selected hello")));
        box->setCursorPosition(0);
        if (workaround)
            readOnKeyboardFocus(box);
        QVERIFY(window.show());
        QTest::keyClick(&window.window, Qt::Key_Tab);
        QVERIFY(box->hasFocus());
        if (workaround) {
            QCOMPARE(box->selectedText(), QString());
            QCOMPARE(box->cursorPosition(), 0);
        } else {
            QVERIFY2(box->selectedText() == box->text(), mended("platform/ui/ReadingFocus"));
        }
    }

    // Tab selects an editable combo box's whole text; as the focus leaves,
    // its line edit drops the selection and tells the accessibility bus so,
    // of the object the selection was read from, and Orca says "Text
    // unselected." (lesson_transcript_e2e shows it).
    void comboEditLeaving_data()
    {
        QTest::addColumn<bool>("workaround");
        QTest::newRow("plain Qt") << false;
        QTest::newRow("leaveComboEditSilently") << true;
    }
    void comboEditLeaving()
    {
        QFETCH(bool, workaround);
        QAccessible::setActive(true);
        Window window;
        auto* combo = window.add(new QComboBox);
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("list"));
        window.add(new QLineEdit);
        if (workaround)
            leaveComboEditSilently(combo);
        QVERIFY(window.show());
        QTest::keyClick(&window.window, Qt::Key_Tab);
        QVERIFY(combo->hasFocus());
        QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("list"));
        const QAccessible::Id read =
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(combo->lineEdit()));
        QTest::keyClick(combo, Qt::Key_Tab);
        QVERIFY(!combo->hasFocus());
        // The drop is told of the line edit's accessible object as it is now.
        const bool dropped = !combo->lineEdit()->hasSelectedText();
        const bool toldOfRead =
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(combo->lineEdit())) == read;
        if (workaround)
            QVERIFY2(dropped && !toldOfRead, "the drop is told of the object read");
        else
            QVERIFY2(dropped && toldOfRead, mended("platform/ui/ComboEditLeave"));
    }

    // Under Wine (8.0) GetGlyphOutline's box of some glyphs is a pixel short
    // of what GDI draws, and Qt's GDI font engine cuts each greyscale glyph
    // to its box: Tahoma's "m" at 14 px, Wine's message font at 120 dpi,
    // loses its right stem. caption_ocr_under_wine_120dpi reads the words.
    void glyphsUnderWine_data()
    {
        QTest::addColumn<bool>("workaround");
        QTest::newRow("plain Qt") << false;
        QTest::newRow("keepGlyphsWhole") << true;
    }
    void glyphsUnderWine()
    {
#ifndef _WIN32
        QSKIP("Windows' GDI font engine only");
#else
        if (!underWine())
            QSKIP("Wine's glyph boxes only");
        QFETCH(bool, workaround);
        if (workaround)
            keepGlyphsWhole();
        QFont font = QApplication::font();
        font.setFamily(QStringLiteral("Tahoma"));
        font.setPixelSize(14);
        QImage drawn(40, 40, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(5, 25, QStringLiteral("m"));
        painter.end();
        const int qt = inkColumns(drawn);
        const int gdi = inkColumns(gdiM());
        if (workaround)
            QCOMPARE(qt, gdi);
        else
            QVERIFY2(qt < gdi, mended("platform/ui/WholeGlyphs"));
#endif
    }

    // Qt's menu bar takes the keyboard only for a lone Alt. A menu opened for
    // F10 with setActiveAction, all QMenuBar offers, leaves the bar without
    // it: Right on to an item that opens no menu ("About") closes the menu
    // and leaves that item highlighted with no key reaching it.
    void menuBarF10_data()
    {
        QTest::addColumn<bool>("workaround");
        QTest::newRow("plain Qt") << false;
        QTest::newRow("MenuBarKeys") << true;
    }
    void menuBarF10()
    {
        QFETCH(bool, workaround);
        QMainWindow window;
        auto* start = new QLineEdit;
        window.setCentralWidget(start);
        QMenuBar* bar = window.menuBar();
        QMenu* file = bar->addMenu(QStringLiteral("File"));
        file->addAction(QStringLiteral("exit"));
        QAction* about = bar->addAction(QStringLiteral("About"));
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
        if (workaround) {
            auto* keys = new MenuBarKeys(bar, F10Habit::OpensFirstMenu);
            connect(f10, &QShortcut::activated, keys, &MenuBarKeys::f10Pressed);
        } else {
            connect(f10, &QShortcut::activated, bar,
                    [bar] { bar->setActiveAction(bar->actions().constFirst()); });
        }
        window.show();
        window.activateWindow();
        start->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::keyClick(start, Qt::Key_F10);
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_Right);
        QTRY_VERIFY(!file->isVisible());
        QCOMPARE(bar->activeAction(), about);
        if (workaround) {
            QVERIFY(bar->hasFocus());
            QTest::keyClick(bar, Qt::Key_Escape);
            QTRY_VERIFY(start->hasFocus());
            QCOMPARE(bar->activeAction(), nullptr);
        } else {
            QVERIFY2(!bar->hasFocus(), mended("platform/ui/MenuBarKeys"));
        }
    }

    // With nothing selected, a list view that takes the focus makes its first
    // entry current without selecting it; Down then selects the second and
    // the first is passed over.
    void listDownFromNothingSelected_data()
    {
        QTest::addColumn<bool>("workaround");
        QTest::newRow("plain Qt") << false;
        QTest::newRow("ListBoxControl::keyPressed") << true;
    }
    void listDownFromNothingSelected()
    {
        QFETCH(bool, workaround);
        Window window;
        WordList words(window, workaround);
        QListView* list = words.view;
        QVERIFY(window.show());
        QTest::keyClick(&window.window, Qt::Key_Tab);
        QVERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Down);
        const QModelIndexList selected = list->selectionModel()->selectedIndexes();
        QCOMPARE(selected.size(), 1);
        if (workaround)
            QCOMPARE(selected.constFirst().row(), 0);
        else
            QVERIFY2(selected.constFirst().row() == 1, mended("ListBoxControl::keyPressed's Down"));
    }

    // A list view whose selected entry is removed selects a neighbour, which
    // a screen reader then reads out as if the list had taken the focus.
    void listRemoveSelected_data()
    {
        QTest::addColumn<bool>("workaround");
        QTest::newRow("plain Qt") << false;
        QTest::newRow("ListBoxControl::removeEntry") << true;
    }
    void listRemoveSelected()
    {
        QFETCH(bool, workaround);
        Window window;
        WordList words(window, workaround);
        QListView* list = words.view;
        QVERIFY(window.show());
        const QRect second = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
        if (workaround)
            words.control->removeEntry(1);
        else
            words.model->removeRows(1, 1);
        const qsizetype selected = list->selectionModel()->selectedIndexes().size();
        if (workaround)
            QCOMPARE(selected, 0);
        else
            QVERIFY2(selected == 1,
                     mended("ListBoxControl::removeEntry's clearing of the selection"));
    }

    // Removing a combo box's current entry tells its closed drop-down list
    // of the new current entry, which the list takes as its own: on the
    // accessibility bus it says that entry has the focus, which is elsewhere
    // (Orca read the entry out; screen_reader_e2e hears what it says).
    void comboRemoveCurrent_data()
    {
        QTest::addColumn<bool>("workaround");
        QTest::newRow("plain Qt") << false;
        QTest::newRow("ComboListControl::removeEntry") << true;
    }
    void comboRemoveCurrent()
    {
        QFETCH(bool, workaround);
        Window window;
        auto* combo = window.add(new QComboBox);
        ComboListControl control(combo);
        control.setEntries(
            {QStringLiteral("hella"), QStringLiteral("hello"), QStringLiteral("hullo")});
        QVERIFY(window.show());
        pickComboEntry(combo, QStringLiteral("hello"));
        QCOMPARE(combo->currentIndex(), 1);
        const QSignalSpy toldTheList(combo->view()->selectionModel(),
                                     &QItemSelectionModel::currentChanged);
        if (workaround)
            control.removeEntry(1);
        else
            combo->removeItem(1);
        if (workaround)
            QCOMPARE(toldTheList.count(), 0);
        else
            QVERIFY2(toldTheList.count() > 0,
                     mended("ComboListControl::removeEntry's signal blocker"));
    }

    // Qt 6.4 has no call that has a screen reader announce a text; from Qt
    // 6.8 on QAccessibleAnnouncementEvent is one. The announcer stands in: a
    // notification shown with the text as its name.
    void announcement()
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QFAIL(mended("platform/ui/Announcer for QAccessibleAnnouncementEvent"));
#endif
        Window window;
        auto* announcer = new Announcer(&window.window);
        QVERIFY(window.show());
        Shows shows;
        announcer->installEventFilter(&shows);
        announcer->announce(QStringLiteral("hello added, 4 entries"));
        QTRY_COMPARE(shows.count, 1);
        const QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(shown->role(), QAccessible::Notification);
        QCOMPARE(shown->text(QAccessible::Name), QStringLiteral("hello added, 4 entries"));
    }

    // Qt's default passes a screen's fractional scale through (1.25 at 120
    // dpi), which puts one-pixel lines and hinted stems between device
    // pixels; useWholeDeviceScale asks for the floor before the application
    // is made, and edge_pixel_test shows the pixels.
    void fractionalScaleByDefault()
    {
        QVERIFY2(QGuiApplication::highDpiScaleFactorRoundingPolicy() ==
                     Qt::HighDpiScaleFactorRoundingPolicy::PassThrough,
                 mended("platform/ui/WholeDeviceScale"));
    }
};

QTEST_MAIN(ToolkitFaultsTest)
#include "ToolkitFaultsTest.moc"
