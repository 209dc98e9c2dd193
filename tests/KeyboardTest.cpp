// The lesson from the keyboard alone: every way the keyboard selects an entry
// of lijst is a click, the menu bar shows where the keyboard is, and a result
// box shows the start of its verdict.

#include "MainWindowFixture.h"
#include "MenuBarKeys.h"
#include "SideDesign.h"
#include "WindowStyle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

using pelmora::app::comboSideDesign;
using pelmora::app::listSideDesign;
using pelmora::app::MainWindow;

class KeyboardTest : public QObject, MainWindowFixture {
    Q_OBJECT

private:
    QLineEdit* text3() const { return find<QLineEdit>(listSideDesign.result); }

    QString selectedEntry() const
    {
        const QModelIndexList selected = lijst()->selectionModel()->selectedRows();
        return selected.size() == 1 ? selected.first().data().toString() : QString();
    }

    // The list takes the focus as Tab gives it, with nothing selected yet.
    void focusList() const
    {
        lijst()->setFocus(Qt::TabFocusReason);
        QVERIFY(lijst()->hasFocus());
        QVERIFY(selectedEntry().isEmpty());
    }

    void addToList(const QString& text) const
    {
        auto* input = find<QLineEdit>(listSideDesign.input);
        input->setText(text);
        QTest::mouseClick(find<QPushButton>(listSideDesign.add), Qt::LeftButton);
    }

    static QString verdict(const QString& word)
    {
        const bool right = word == u"hello" || word == u"Hello";
        const pelmora::app::VerdictEndings& endings = *listSideDesign.endings;
        return "you have selected " + word + (right ? endings.right : endings.wrong);
    }

    // The colour drawn at a point of a widget.
    static QColor drawnAt(QWidget* widget, QPoint point)
    {
        return widget->grab().toImage().pixelColor(point * widget->devicePixelRatioF());
    }

    // A point inside a menu bar item, clear of its caption.
    static QPoint besideCaption(QMenuBar* bar, QAction* action)
    {
        const QRect item = bar->actionGeometry(action);
        return {item.left() + 2, item.center().y()};
    }

private slots:
    void initTestCase() { pelmora::platform::useWindowStyle(); }

    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    // Each key that changes the selection gives its verdict, as a click on
    // that entry does; the focus stays on the list.
    void everyKeySelectionIsAClick_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QStringList>("selected");
        // The list's words in its order: hella, hello, holloa.
        const QString first = listSideDesign.startingWords[0];
        const QString second = listSideDesign.startingWords[1];
        const QString last = listSideDesign.startingWords[2];
        QTest::newRow("Down selects the first") << QList<int>{Qt::Key_Down} << QStringList{first};
        QTest::newRow("Up selects the first") << QList<int>{Qt::Key_Up} << QStringList{first};
        QTest::newRow("Home selects the first") << QList<int>{Qt::Key_Home} << QStringList{first};
        QTest::newRow("Page Up selects the first")
            << QList<int>{Qt::Key_PageUp} << QStringList{first};
        QTest::newRow("End selects the last") << QList<int>{Qt::Key_End} << QStringList{last};
        QTest::newRow("Down, Down, Down, Up")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}
            << QStringList{first, second, last, second};
        QTest::newRow("End, Home")
            << QList<int>{Qt::Key_End, Qt::Key_Home} << QStringList{last, first};
        // Typing searches from the entry after the one marked as current.
        QTest::newRow("typing h, o")
            << QList<int>{Qt::Key_H, Qt::Key_O} << QStringList{second, last};
        QTest::newRow("Down, typing h")
            << QList<int>{Qt::Key_Down, Qt::Key_H} << QStringList{first, second};
    }

    void everyKeySelectionIsAClick()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, selected);
        focusList();
        QStringList verdicts;
        for (const int key : keys) {
            text3()->setText(QString());
            QTest::keyClick(lijst(), Qt::Key(key));
            verdicts.append(text3()->text());
        }
        QStringList expected;
        for (const QString& word : selected)
            expected.append(verdict(word));
        QCOMPARE(verdicts, expected);
        QCOMPARE(selectedEntry(), selected.last());
        QCOMPARE(QApplication::focusWidget(), lijst());
    }

    void keyThatLeavesTheSelectionGivesNoVerdict()
    {
        focusList();
        QTest::keyClick(lijst(), Qt::Key_End);
        text3()->setText("mine");
        QTest::keyClick(lijst(), Qt::Key_End);
        QTest::keyClick(lijst(), Qt::Key_Down);
        QCOMPARE(text3()->text(), "mine");
    }

    void enterAndSpaceGiveTheSelectedVerdict_data()
    {
        QTest::addColumn<int>("key");
        // With nothing selected, Space selects the entry the focus mark is on.
        QTest::addColumn<QString>("withNothingSelected");
        QTest::newRow("Return") << int(Qt::Key_Return) << "mine";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "mine";
        QTest::newRow("Space") << int(Qt::Key_Space) << verdict(listSideDesign.startingWords[0]);
    }

    void enterAndSpaceGiveTheSelectedVerdict()
    {
        QFETCH(int, key);
        QFETCH(QString, withNothingSelected);
        focusList();
        text3()->setText("mine");
        QTest::keyClick(lijst(), Qt::Key(key));
        QCOMPARE(text3()->text(), withNothingSelected);
        lijst()->clearSelection();

        QTest::keyClick(lijst(), Qt::Key_Down);
        QTest::keyClick(lijst(), Qt::Key_Down);
        for (int press = 0; press < 2; ++press) {
            text3()->setText("mine");
            QTest::keyClick(lijst(), Qt::Key(key));
            QCOMPARE(text3()->text(), "you have selected hello good choice");
            QCOMPARE(selectedEntry(), "hello");
        }
        QCOMPARE(QApplication::focusWidget(), lijst());
    }

    // The press selects the entry; the verdict comes with the release alone.
    void mouseClickGivesItsVerdictOnRelease()
    {
        for (int round = 0; round < 2; ++round) {
            text3()->setText("mine");
            const QPoint entry = lijst()->visualRect(lijst()->model()->index(0, 0)).center();
            QTest::mousePress(lijst()->viewport(), Qt::LeftButton, {}, entry);
            const QString first = listSideDesign.startingWords[0];
            QCOMPARE(selectedEntry(), first);
            QCOMPARE(text3()->text(), "mine");
            QTest::mouseRelease(lijst()->viewport(), Qt::LeftButton, {}, entry);
            QCOMPARE(text3()->text(), verdict(first));
        }
    }

    // The selection the toolkit moves when the program edits the list is no click.
    void editingTheListGivesNoVerdict()
    {
        clickListEntry(1);
        text3()->setText("mine");
        QTest::mouseClick(find<QPushButton>(listSideDesign.remove), Qt::LeftButton);
        QCOMPARE(lijst()->model()->rowCount(), 2);
        QVERIFY(selectedEntry().isEmpty());
        addToList("aaa");
        QTest::mouseClick(find<QPushButton>(listSideDesign.refresh), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(listSideDesign.deleteEverything), Qt::LeftButton);
        QCOMPARE(text3()->text(), "mine");
    }

    void resultBoxShowsTheStartOfALongVerdict_data()
    {
        QTest::addColumn<bool>("comboSide");
        QTest::newRow("combo") << true;
        QTest::newRow("list") << false;
    }

    void resultBoxShowsTheStartOfALongVerdict()
    {
        QFETCH(bool, comboSide);
        const QString word = QString("a long word ").repeated(6);
        auto* result = find<QLineEdit>(comboSide ? comboSideDesign.result : listSideDesign.result);
        if (comboSide) {
            combo()->setEditText(word);
            QTest::mouseClick(find<QPushButton>(comboSideDesign.check), Qt::LeftButton);
        } else {
            addToList(word);
            clickListEntry(0);
        }
        result->repaint();
        QVERIFY(result->text().startsWith("you have selected a long word"));
        QVERIFY(result->fontMetrics().horizontalAdvance(result->text()) > result->width());
        QCOMPARE(result->cursorPosition(), 0);
        // The first character sits at the box's left, not scrolled out of it.
        const QRect caret = result->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY(caret.center().x() >= 0);
        QVERIFY(caret.center().x() < result->width() / 4);
    }

    // Alt alone takes the keyboard to the menu bar, and the arrows move there:
    // the item it is on must be seen, not only its open menu. Each style has
    // its own colours, so an item is seen when it is drawn otherwise than at rest.
    void menuBarShowsTheKeyboardAfterAlt()
    {
        QMenuBar* bar = form_->menuBar();
        QAction* file = bar->actions().at(0);
        QAction* about = bar->actions().at(1);
        const QColor atRest = drawnAt(bar, besideCaption(bar, file));
        QCOMPARE(drawnAt(bar, besideCaption(bar, about)), atRest);

        // Under Wayland the compositor may move the activation once more as
        // the last test's windows go.
        QTRY_VERIFY(QApplication::focusWidget());
        QWidget* focused = QApplication::focusWidget();
        QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(focused, Qt::Key_Alt, Qt::NoModifier);
        QTRY_VERIFY(bar->hasFocus());
        QVERIFY(drawnAt(bar, besideCaption(bar, file)) != atRest);
        QCOMPARE(drawnAt(bar, besideCaption(bar, about)), atRest);

        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(bar->activeAction(), about);
        QVERIFY(drawnAt(bar, besideCaption(bar, about)) != atRest);
        QCOMPARE(drawnAt(bar, besideCaption(bar, file)), atRest);
        QVERIFY(!file->menu()->isVisible());

        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(drawnAt(bar, besideCaption(bar, file)), atRest);
    }

    void f10OpensTheFirstMenu()
    {
        if (pelmora::platform::platformF10Habit() == pelmora::platform::F10Habit::ActsAsAlt)
            QSKIP("here F10 acts as Alt, as menu_bar_keys_test shows");
        QMenuBar* bar = form_->menuBar();
        QMenu* file = bar->actions().at(0)->menu();
        const QColor atRest = drawnAt(bar, besideCaption(bar, bar->actions().at(0)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QTRY_VERIFY(file->isVisible());
        QCOMPARE(bar->activeAction(), bar->actions().at(0));
        QVERIFY(drawnAt(bar, besideCaption(bar, bar->actions().at(0))) != atRest);
        QTest::keyClick(file, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
