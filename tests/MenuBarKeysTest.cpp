// The menu bar from the keyboard: every way in reaches "About" and acts on it,
// every way out leaves no highlight and the focus where it was, and the item
// the keyboard is on is filled with the palette's highlight.

#include "MenuBarKeys.h"
#include "AboutDesign.h"
#include "ChildWidget.h"
#include "ControlTable.h"
#include "MainWindow.h"
#include "SideDesign.h"
#include "TestSystem.h"
#include "WindowStyle.h"

#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <memory>

using pelmora::app::MainWindow;
using pelmora::platform::F10Habit;

namespace {

// Alt pressed and released alone, told apart from the keys in a sequence.
constexpr int loneAlt = -1;

// Decides what the F10 rows of the table expect. Where it is false, F10 is expected to open the
// File menu at once instead of only entering the bar.
bool f10ActsAsAlt()
{
    return pelmora::platform::platformF10Habit() == F10Habit::ActsAsAlt;
}

} // namespace

class MenuBarKeysTest : public QObject {
    Q_OBJECT

private:
    // Declared ahead of form_ so that it is destroyed after it; the window is built from its
    // parts().
    TestSystem system_;
    std::unique_ptr<MainWindow> form_;
    // Colour of an item that is not highlighted, sampled in init() before a key is pressed.
    QColor atRest_;

    QMenuBar* bar() const { return form_->menuBar(); }

    // Where the next key goes: an open menu, else the focused widget.
    static QWidget* keyTarget()
    {
        // The popup is asked first because an open menu takes the keys, whatever widget has the
        // focus.
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::focusWidget();
    }

    static void press(int key)
    {
        // Under Wayland the compositor may move the activation once more as
        // the last test's windows go.
        QTRY_VERIFY(keyTarget());
        QWidget* target = keyTarget();
        if (key == loneAlt) {
            QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(keyTarget(), Qt::Key_Alt, Qt::NoModifier);
        } else {
            QTest::keyClick(target, Qt::Key(key));
        }
    }

    // Where the keyboard is, as a person would say it.
    QString keyboardPlace() const
    {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            return menu->title() + " menu";
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return "nowhere";
        if (focused == bar())
            return "menu bar";
        // Window first, then widget, as in "Form1.Command1", so that controls of the two windows
        // cannot be confused.
        return focused->window()->objectName() + "." + focused->objectName();
    }

    // Reads one pixel, two to the right of the item's left edge at half its height, where the fill
    // shows and the caption does not.
    QColor drawnBesideCaption(QAction* action) const
    {
        const QRect item = bar()->actionGeometry(action);
        const QPoint point(item.left() + 2, item.center().y());
        // The grabbed image is in device pixels: at a ratio of 2, point (10, 12) is read at (20,
        // 24).
        return bar()->grab().toImage().pixelColor(point * bar()->devicePixelRatioF());
    }

    // The items drawn filled with the highlight; every other one must look at rest.
    QString highlightedItems() const
    {
        const QColor highlight = bar()->palette().color(QPalette::Highlight);
        QStringList filled;
        for (QAction* action : bar()->actions()) {
            const QColor drawn = drawnBesideCaption(action);
            // The match is exact, so the style has to fill the item with the plain palette colour.
            // A third colour adds a note to the result, which then equals no expected value.
            if (drawn == highlight)
                filled.append(action->text());
            else if (drawn != atRest_)
                filled.append(action->text() +
                              " (neither highlighted nor at rest: " + drawn.name() + ")");
        }
        return filled.join(", ");
    }

private slots:
    void initTestCase() { pelmora::platform::useWindowStyle(); }

    void init()
    {
        form_ = std::make_unique<MainWindow>(system_.parts());
        form_->show();
        // Under Wayland the compositor activates the window some time after
        // it shows, and Qt has no way to wait for that by itself.
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QTRY_VERIFY(form_->isActiveWindow());
        atRest_ = drawnBesideCaption(bar()->actions().constFirst());
        QCOMPARE(bar()->palette().color(QPalette::Highlight) == atRest_, false);
    }

    void cleanup() { form_.reset(); }

    void keySequences_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("highlighted");

        using pelmora::app::comboSideDesign;
        const QString mainWindow = QString::fromLatin1(pelmora::app::mainWindowName) + '.';
        const QString start = mainWindow + comboSideDesign.add;
        // Tab moves on from the first button to the box it adds from.
        const QString afterStart = mainWindow + comboSideDesign.input;
        const QString about = QString::fromLatin1(pelmora::about::aboutWindowName) + '.' +
                              pelmora::about::aboutNames.ok;
        const bool asAlt = f10ActsAsAlt();

        QTest::newRow("Alt") << QList<int>{loneAlt} << "menu bar"
                             << "File";
        QTest::newRow("Alt Right") << QList<int>{loneAlt, Qt::Key_Right} << "menu bar"
                                   << "About";
        QTest::newRow("Alt Right Return")
            << QList<int>{loneAlt, Qt::Key_Right, Qt::Key_Return} << about << "";
        QTest::newRow("Alt Right Space")
            << QList<int>{loneAlt, Qt::Key_Right, Qt::Key_Space} << about << "";
        QTest::newRow("Alt Left Return")
            << QList<int>{loneAlt, Qt::Key_Left, Qt::Key_Return} << about << "";
        QTest::newRow("Alt Down") << QList<int>{loneAlt, Qt::Key_Down} << "File menu"
                                  << "File";
        QTest::newRow("Alt Down Right Return")
            << QList<int>{loneAlt, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return} << about << "";
        QTest::newRow("Alt Escape") << QList<int>{loneAlt, Qt::Key_Escape} << start << "";
        QTest::newRow("Alt Alt") << QList<int>{loneAlt, loneAlt} << start << "";
        QTest::newRow("Alt Right Escape")
            << QList<int>{loneAlt, Qt::Key_Right, Qt::Key_Escape} << start << "";
        QTest::newRow("Alt Down Escape Escape")
            << QList<int>{loneAlt, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape} << start << "";
        // Space after leaving goes to the button the focus went back to, which is seen.
        QTest::newRow("Alt Escape Space")
            << QList<int>{loneAlt, Qt::Key_Escape, Qt::Key_Space} << start << "";
        QTest::newRow("Alt Escape Tab")
            << QList<int>{loneAlt, Qt::Key_Escape, Qt::Key_Tab} << afterStart << "";

        QTest::newRow("F10") << QList<int>{Qt::Key_F10} << (asAlt ? "menu bar" : "File menu")
                             << "File";
        QTest::newRow("F10 Right") << QList<int>{Qt::Key_F10, Qt::Key_Right} << "menu bar"
                                   << "About";
        QTest::newRow("F10 Right Return")
            << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Return} << about << "";
        QTest::newRow("F10 Right Space")
            << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Space} << about << "";
        QTest::newRow("F10 Right Escape")
            << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Escape} << start << "";
        QTest::newRow("F10 Right Escape Return")
            << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Escape, Qt::Key_Return} << start
            << "";
        QTest::newRow("F10 Escape Escape Tab")
            << QList<int>{Qt::Key_F10, Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Tab} << afterStart
            << "";
        QTest::newRow("F10 Down") << QList<int>{Qt::Key_F10, Qt::Key_Down} << "File menu"
                                  << "File";
        if (asAlt)
            QTest::newRow("F10 F10") << QList<int>{Qt::Key_F10, Qt::Key_F10} << start << "";
    }

    // After each sequence: which window and control have the keyboard, and
    // which menu bar items are drawn highlighted.
    void keySequences()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, place);
        QFETCH(QString, highlighted);
        for (const int key : keys)
            press(key);
        QTRY_COMPARE(keyboardPlace(), place);
        QCOMPARE(highlightedItems(), highlighted);
        const QString aboutWindow = QString::fromLatin1(pelmora::about::aboutWindowName);
        const bool aboutOpen = place.startsWith(aboutWindow + '.');
        QCOMPARE(form_->findChild<QWidget*>(aboutWindow) != nullptr, aboutOpen);
    }
};

QTEST_MAIN(MenuBarKeysTest)
#include "MenuBarKeysTest.moc"
