// Both windows on the work area of their screen, at whatever screen size and
// desktop font the test runs with (CTest runs it at several of each), and the
// rule that sizes them.

#include "WindowFit.h"
#include "AboutDesign.h"
#include "AboutWindow.h"
#include "ChildWidget.h"
#include "ControlTable.h"
#include "MainWindow.h"
#include "MenuDriving.h"
#include "SideDesign.h"
#include "TestSystem.h"
#include "Twips.h"

#include <QListView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QtTest>

#include <memory>

using pelmora::platform::fitWindow;
using pelmora::platform::fontScaledPixels;
using pelmora::platform::roomOnScreen;
using pelmora::platform::sizeStepSlack;
using pelmora::platform::WindowFit;

namespace {

// The window's natural size: its layout at the font's scale.
QSize natural(const QWidget& window)
{
    return window.objectName() == QLatin1String(pelmora::about::aboutWindowName)
               ? QSize(fontScaledPixels(pelmora::about::aboutWidth),
                       fontScaledPixels(pelmora::about::aboutHeight))
               : QSize(fontScaledPixels(pelmora::app::mainWindowWidth),
                       fontScaledPixels(pelmora::app::mainWindowHeight));
}

// The tests dereference the result without a check, so the window passed in must hold a scroll
// area.
QScrollArea* scrollArea(const QWidget& window)
{
    return window.findChild<QScrollArea*>();
}

// The part of the layout the window shows, in the window's coordinates.
QRect visibleArea(const QWidget& window)
{
    const QWidget* viewport = scrollArea(window)->viewport();
    return {viewport->mapTo(&window, QPoint(0, 0)), viewport->size()};
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

private:
    // Declared before form_, so it is destroyed after the window that was built from its parts.
    TestSystem system_;
    std::unique_ptr<pelmora::app::MainWindow> form_;
    // The main window owns this one as a child; the QPointer turns null by itself when form_ is
    // reset.
    QPointer<pelmora::about::AboutWindow> about_;

    QWidget* window(const QString& name) const
    {
        return name == QLatin1String(pelmora::about::aboutWindowName)
                   ? static_cast<QWidget*>(about_)
                   : static_cast<QWidget*>(form_.get());
    }

    // The About window, opened from the menu at its first test. Under
    // Wayland only the compositor gives a window the focus, and gives it to
    // a new window: the main window's focus is tested before About opens.
    void openAbout()
    {
        if (about_)
            return;
        clickMenuBarItem(form_.get(), QString::fromUtf8(pelmora::app::aboutItem.caption));
        about_ = form_->findChild<pelmora::about::AboutWindow*>();
        QVERIFY(about_);
        QVERIFY(QTest::qWaitForWindowExposed(about_));
    }

    static void bothWindows()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {pelmora::app::mainWindowName, pelmora::about::aboutWindowName})
            QTest::newRow(name) << name;
    }

private slots:
    void initTestCase()
    {
        qInfo("%s, font %s, work area %d x %d, device pixel ratio %.2f",
              qPrintable(QGuiApplication::platformName()),
              qPrintable(QApplication::font().toString()),
              QGuiApplication::primaryScreen()->availableGeometry().width(),
              QGuiApplication::primaryScreen()->availableGeometry().height(),
              QGuiApplication::primaryScreen()->devicePixelRatio());
        form_ = std::make_unique<pelmora::app::MainWindow>(system_.parts());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    void cleanupTestCase() { form_.reset(); }

    void rule_data()
    {
        QTest::addColumn<QSize>("layout");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("maximum");
        QTest::addColumn<bool>("fixed");
        // Scroll bars 15 px across.

        QTest::newRow("fits with room to spare")
            << QSize(900, 600) << QSize(1366, 736) << QSize(900, 600) << QSize(900, 600) << true;
        QTest::newRow("fits exactly")
            << QSize(1366, 736) << QSize(1366, 736) << QSize(1366, 736) << QSize(1366, 736) << true;
        // 731 exceeds 715, so a vertical bar is needed: 1020 + 15 = 1035 still fits in 1364, so no
        // horizontal bar is added and the maximum height stays 731.
        QTest::newRow("too high: the vertical bar beside the whole width")
            << QSize(1020, 731) << QSize(1364, 715) << QSize(1035, 715) << QSize(1035, 731)
            << false;
        // 1360 + 15 = 1375 is over 1366, so a second bar follows and adds its 15 to the maximum
        // height: 800 + 15 = 815.
        QTest::newRow("too high, and the vertical bar makes it too wide")
            << QSize(1360, 800) << QSize(1366, 736) << QSize(1366, 736) << QSize(1375, 815)
            << false;
        QTest::newRow("too wide: the horizontal bar below the whole height")
            << QSize(1500, 600) << QSize(1366, 736) << QSize(1366, 615) << QSize(1500, 615)
            << false;
        // The same chain the other way: 730 + 15 = 745 is over 736, so the maximum width becomes
        // 1500 + 15 = 1515.
        QTest::newRow("too wide, and the horizontal bar makes it too high")
            << QSize(1500, 730) << QSize(1366, 736) << QSize(1366, 736) << QSize(1515, 745)
            << false;
        QTest::newRow("too wide and too high") << QSize(1700, 900) << QSize(1366, 736)
                                               << QSize(1366, 736) << QSize(1715, 915) << false;
        QTest::newRow("one pixel too high")
            << QSize(900, 737) << QSize(1366, 736) << QSize(915, 736) << QSize(915, 737) << false;
        // A window frame larger than the work area gives negative room; the size stops at 0, while
        // the maximum still counts the layout and both bars.
        QTest::newRow("no room at all")
            << QSize(900, 600) << QSize(-4, -20) << QSize(0, 0) << QSize(915, 615) << false;
    }

    void rule()
    {
        QFETCH(QSize, layout);
        QFETCH(QSize, room);
        QFETCH(QSize, size);
        QFETCH(QSize, maximum);
        QFETCH(bool, fixed);

        const WindowFit fit = fitWindow(layout, room, QSize(15, 15));
        QCOMPARE(fit.size, size);
        QCOMPARE(fit.maximum, maximum);
        QCOMPARE(fit.fixed, fixed);
    }

    void room_data()
    {
        QTest::addColumn<QSize>("workArea");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<bool>("told");
        QTest::addColumn<QSize>("room");

        QTest::newRow("work area and frame told")
            << QSize(1366, 736) << QMargins(1, 20, 1, 5) << true << QSize(1364, 711);
        QTest::newRow("told, no window manager")
            << QSize(1366, 768) << QMargins() << true << QSize(1366, 768);
        // Under sway or Plasma: the compositor's title bar, and panels, untold.
        QTest::newRow("untold, the compositor's title bar")
            << QSize(1366, 768) << QMargins() << false << QSize(1366, 691);
        // Under GNOME or weston: Qt's own title bar is the frame, the top bar untold.
        QTest::newRow("untold, Qt's own title bar")
            << QSize(1366, 768) << QMargins(3, 30, 3, 3) << false << QSize(1360, 691);
    }

    void room()
    {
        QFETCH(QSize, workArea);
        QFETCH(QMargins, frame);
        QFETCH(bool, told);
        QFETCH(QSize, room);
        QCOMPARE(roomOnScreen(workArea, frame, told), room);
    }

    void sizeSteps_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("slack");
        QTest::newRow("1") << 1.0 << 0;
        QTest::newRow("1.25: steps of one device pixel") << 1.25 << 0;
        QTest::newRow("1.5: steps of two, 1.33 logical") << 1.5 << 1;
        QTest::newRow("1.75") << 1.75 << 1;
        QTest::newRow("2: steps of two, one logical") << 2.0 << 0;
        QTest::newRow("2.5: steps of three") << 2.5 << 1;
        QTest::newRow("3") << 3.0 << 0;
    }

    // A size rounded down to the window manager's step loses less than the
    // slack added to it.
    void sizeSteps()
    {
        QFETCH(double, ratio);
        QFETCH(int, slack);
        QCOMPARE(sizeStepSlack(ratio), slack);
        const int step = qRound(ratio);
        for (int wanted = 900; wanted < 960; ++wanted) {
            const int requested = qRound((wanted + slack) * ratio);
            const int given = requested / step * step;
            QVERIFY2(qRound(given / ratio) >= wanted, qPrintable(QString::number(wanted)));
        }
    }

    // Tab reaches every control, and each one it reaches shows whole.
    void tabShowsEachControlWhole_data() { bothWindows(); }

    void tabShowsEachControlWhole()
    {
        QFETCH(QString, name);
        if (name == QLatin1String(pelmora::about::aboutWindowName))
            openAbout();
        if (QTest::currentTestFailed())
            return;
        QWidget* shown = window(name);
        shown->activateWindow();
        QTRY_VERIFY(shown->isActiveWindow());
        // A control by its name; the combo box's line edit takes the focus
        // on the combo box's behalf.
        const auto control = [shown](QWidget* widget) {
            while (widget != shown && widget->objectName().isEmpty())
                widget = widget->parentWidget();
            return widget;
        };
        // Under Wayland the focus follows the compositor's activation.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == shown);
        QWidget* first = QApplication::focusWidget();
        QSet<QWidget*> reached;
        QWidget* focused = first;
        do {
            const QRect place(focused->mapTo(shown, QPoint(0, 0)), focused->size());
            QVERIFY2(visibleArea(*shown).contains(place),
                     qPrintable(control(focused)->objectName()));
            reached.insert(control(focused));
            QTest::keyClick(focused, Qt::Key_Tab);
            focused = QApplication::focusWidget();
            QVERIFY(focused);
        } while (focused != first && reached.size() < 100);

        QSet<QWidget*> focusable;
        for (QWidget* widget : shown->findChildren<QWidget*>()) {
            if (widget->window() == shown && widget->focusPolicy() & Qt::TabFocus &&
                widget->isVisibleTo(shown))
                focusable.insert(control(widget));
        }
        QCOMPARE(reached, focusable);
    }

    void withinTheWorkArea_data() { bothWindows(); }

    void withinTheWorkArea()
    {
        QFETCH(QString, name);
        if (name == QLatin1String(pelmora::about::aboutWindowName))
            openAbout();
        if (QTest::currentTestFailed())
            return;
        QWidget* shown = window(name);
        const QRect area = shown->screen()->availableGeometry();
        QTRY_VERIFY2(area.contains(shown->frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3 x %4")
                                    .arg(shown->frameGeometry().x())
                                    .arg(shown->frameGeometry().y())
                                    .arg(shown->frameGeometry().width())
                                    .arg(shown->frameGeometry().height())));

        const QSize layout = natural(*shown);
        const QScrollArea* scroll = scrollArea(*shown);
        const QSize room =
            roomOnScreen(area.size(), shown->windowHandle()->frameMargins(),
                         !QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
        // Under Wayland the compositor places the window, and tells no work area.
        qInfo("%s: %d x %d, room %d x %d", qPrintable(name), shown->width(), shown->height(),
              room.width(), room.height());
        if (layout.width() <= room.width() && layout.height() <= room.height()) {
            // Nothing changes: the design's size, fixed, nothing to scroll.
            QCOMPARE(shown->size(), layout);
            QCOMPARE(shown->minimumSize(), shown->maximumSize());
            QVERIFY(!scroll->horizontalScrollBar()->isVisible());
            QVERIFY(!scroll->verticalScrollBar()->isVisible());
            return;
        }
        // The unchanged layout scrolls where the window cuts it, and the
        // window can be made as large as the layout and its bars, no larger.
        QCOMPARE(scroll->widget()->width(), layout.width());
        QVERIFY(shown->minimumSize() != shown->maximumSize());
        QVERIFY(shown->maximumWidth() >= layout.width());
        QVERIFY(shown->maximumHeight() >= layout.height());
        // And a pixel more where the window manager rounds its size down.
        const int slack = sizeStepSlack(shown->devicePixelRatioF());
        QVERIFY(shown->maximumWidth() <=
                layout.width() + scroll->verticalScrollBar()->width() + slack);
        QVERIFY(shown->maximumHeight() <=
                layout.height() + scroll->horizontalScrollBar()->height() + slack);
        // Once the window has the size the window manager gave it.
        QTRY_COMPARE(scroll->verticalScrollBar()->isVisible(),
                     scroll->viewport()->height() < scroll->widget()->height());
        QTRY_COMPARE(scroll->horizontalScrollBar()->isVisible(),
                     scroll->viewport()->width() < scroll->widget()->width());
        // Cut, unless the compositor made it as large as it may be (sway
        // tiles a window it may resize).
        if (shown->size() != shown->maximumSize())
            QVERIFY(scroll->verticalScrollBar()->isVisible() ||
                    scroll->horizontalScrollBar()->isVisible());
        // The width the layout needs beside its vertical bar: no horizontal bar.
        if (layout.width() + scroll->verticalScrollBar()->sizeHint().width() <= room.width())
            QVERIFY2(!scroll->horizontalScrollBar()->isVisible(),
                     qPrintable(QStringLiteral("a horizontal bar with %1 px free")
                                    .arg(room.width() - shown->width())));
    }

    // No part of a further row shows under the whole ones.
    void lijstShowsWholeRows()
    {
        auto* lijst = childWidget<QListView>(*form_, pelmora::app::listSideDesign.list);
        const int rowHeight = lijst->sizeHintForRow(0);
        QVERIFY(rowHeight > 0);
        const int viewport = lijst->viewport()->height();
        QVERIFY(viewport >= rowHeight);
        QCOMPARE(viewport % rowHeight, 0);
        // As many as the design's height holds, or the one row it must show.
        const int designed = fontScaledPixels(255);
        QVERIFY(lijst->height() <= std::max(designed, rowHeight + 2 * lijst->frameWidth()));
        QVERIFY(lijst->height() + rowHeight > designed);
        for (int row = 0; row < lijst->model()->rowCount(); ++row) {
            const QRect shown = lijst->visualRect(lijst->model()->index(row, 0));
            QVERIFY(!shown.intersects(lijst->viewport()->rect()) ||
                    lijst->viewport()->rect().contains(shown));
        }
    }
};

QTEST_MAIN(WindowFitTest)
#include "WindowFitTest.moc"
