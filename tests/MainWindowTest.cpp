#include "MainWindow.h"
#include "AboutWindow.h"
#include "ComboDriving.h"
#include "ControlTable.h"
#include "DesignRow.h"
#include "DrawnLine.h"
#include "MainWindowFixture.h"
#include "MenuDriving.h"
#include "OnScale.h"
#include "SideDesign.h"
#include "Twips.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

using pelmora::app::comboSideDesign;
using pelmora::app::controlTable;
using pelmora::app::listSideDesign;
using pelmora::app::MainWindow;
using pelmora::app::mainWindowHeight;
using pelmora::app::mainWindowWidth;
using pelmora::app::SideDesign;
using pelmora::platform::ControlKind;
using pelmora::platform::ControlRow;
using pelmora::platform::fontScaledPixels;
using pelmora::platform::LineRow;
using pelmora::platform::twipsPoint;

namespace {

// Counts paint events, to see that "refresh list" repaints at once.
class PaintCounter : public QObject {
public:
    // Counts from zero for each instance; a test reads it after the step that should have painted.
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false passes the event on; true would swallow it, and the watched widget would
        // not paint.
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(SideDesign)
Q_DECLARE_METATYPE(const ControlRow*)

class MainWindowTest : public QObject, MainWindowFixture {
    Q_OBJECT

private:
    // Both overloads keep the control's own order, so comparing the result also checks the
    // sorting.
    static QStringList entries(const QComboBox* box)
    {
        QStringList result;
        for (int row = 0; row < box->count(); ++row)
            result.append(box->itemText(row));
        return result;
    }

    static QStringList entries(const QAbstractItemView* list)
    {
        QStringList result;
        // A plain item view has no call for an entry's text, so it is read from the model, column
        // 0 of each row.
        const QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(); ++row)
            result.append(model->index(row, 0).data().toString());
        return result;
    }

    // The texts of the selected entries of lijst.
    QStringList selectedListEntries() const
    {
        QStringList result;
        for (const QModelIndex& index : lijst()->selectionModel()->selectedIndexes())
            result.append(index.data().toString());
        return result;
    }

    QStringList sideEntries(const SideDesign& side) const
    {
        // The cast decides the side: it gives null for the list, which is then looked up as an
        // item view.
        if (auto* box = qobject_cast<QComboBox*>(find(side.list)))
            return entries(box);
        return entries(find<QAbstractItemView>(side.list));
    }

    // The row of a side's selected entry, -1 for none, and its text: the
    // combo box's edit text, the list's selected entries.
    int selectedRow(const SideDesign& side) const
    {
        if (auto* box = qobject_cast<QComboBox*>(find(side.list)))
            return box->currentIndex();
        // Qt tracks the current index apart from the selection, so the tests that use this check
        // selectedTexts beside it. An invalid index has row -1, which matches the combo box's
        // value for none.
        return find<QAbstractItemView>(side.list)->currentIndex().row();
    }

    QStringList selectedTexts(const SideDesign& side) const
    {
        // The combo box gives one text even when no entry is picked, since its edit text stands on
        // its own.
        if (auto* box = qobject_cast<QComboBox*>(find(side.list)))
            return {box->currentText()};
        return selectedListEntries();
    }

    void click(const char* buttonName) const
    {
        QTest::mouseClick(find<QPushButton>(buttonName), Qt::LeftButton);
    }

    static QStringList startingWords(const SideDesign& side)
    {
        QStringList words;
        for (const char* word : side.startingWords)
            words.append(QString::fromUtf8(word));
        return words;
    }

    // What a control shows at start, as the table gives it.
    static QString startingText(const char* name)
    {
        return QString::fromUtf8(designRow(controlTable, name).caption);
    }

    // Replaces a box's text the way a person does: select all, then type.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // Typing an empty text sends no keys, so without this step typeInto(edit, "") would leave
        // the old text in place, merely selected.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Selects an entry on either side through the control itself.
    void selectEntry(const SideDesign& side, const QString& text) const
    {
        // On the list side the text must be present, as indexOf gives -1 otherwise; for a repeated
        // text it gives the first one.
        if (auto* box = qobject_cast<QComboBox*>(find(side.list)))
            pickComboEntry(box, text);
        else
            clickListEntry(static_cast<int>(entries(lijst()).indexOf(text)));
    }

private slots:
    void init() { openMainWindow(); }

    void cleanup() { closeMainWindow(); }

    void startsWithItsWordsAndTexts()
    {
        QCOMPARE(form_->windowTitle(), pelmora::app::mainWindowCaption);
        // Written in the order they are listed in here.
        QCOMPARE(entries(combo()), startingWords(comboSideDesign));
        QCOMPARE(combo()->currentText(), startingText(comboSideDesign.list));
        QCOMPARE(combo()->currentIndex(), -1);
        QCOMPARE(entries(lijst()), startingWords(listSideDesign));
        QVERIFY(selectedListEntries().isEmpty());
        QCOMPARE(QApplication::focusWidget(), find(comboSideDesign.add));
    }

    // What each control shows at start; the combo box's edit text and the
    // list's entries are the starting texts' test.
    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Combo box and list are left out because their content is not a single caption.
        for (const ControlRow& row : controlTable) {
            if (row.kind != ControlKind::ComboBox && row.kind != ControlKind::ListBox)
                QTest::newRow(row.name) << row.name << row.caption;
        }
    }

    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QWidget* widget = find(name);
        QString shown;
        // The caption column stands for a different property in each kind of widget: a frame's
        // title, or the text of a button, label or edit box.
        if (auto* frame = qobject_cast<QGroupBox*>(widget))
            shown = frame->title();
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            shown = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            shown = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            shown = edit->text();
        QCOMPARE(shown, caption);
    }

    void menu()
    {
        QMenuBar* bar = form_->menuBar();
        const QList<QAction*> top = bar->actions();
        using pelmora::app::aboutItem;
        using pelmora::app::exitItem;
        using pelmora::app::fileMenu;
        QCOMPARE(top.size(), 2);
        QCOMPARE(top[0]->text(), fileMenu.caption);
        QVERIFY(top[0]->menu());
        QCOMPARE(top[0]->menu()->objectName(), fileMenu.name);
        QCOMPARE(top[0]->menu()->actions().size(), 1);
        QCOMPARE(top[0]->menu()->actions()[0]->text(), exitItem.caption);
        QCOMPARE(top[0]->menu()->actions()[0]->objectName(), exitItem.name);
        QCOMPARE(top[1]->text(), aboutItem.caption);
        QCOMPARE(top[1]->objectName(), aboutItem.name);
        QVERIFY(!top[1]->menu());
    }

    void windowIsFixed()
    {
        // The design's size, on the scale the default font sets for every position.
        QCOMPARE(form_->size(),
                 QSize(fontScaledPixels(mainWindowWidth), fontScaledPixels(mainWindowHeight)));
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        const Qt::WindowFlags flags = form_->windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);
    }

    // Each control in its frame, in proportion to the window as the design
    // draws it: the window's width in pixels against the design's sets the
    // scale, not the code's own formula.
    void geometry_data()
    {
        QTest::addColumn<const ControlRow*>("row");
        for (const ControlRow& row : controlTable)
            QTest::newRow(row.name) << &row;
    }

    void geometry()
    {
        QFETCH(const ControlRow*, row);
        const double pixelsPerTwip = double(form_->width()) / mainWindowWidth;
        QVERIFY2(std::abs(form_->height() - mainWindowHeight * pixelsPerTwip) <= 1,
                 qPrintable(QStringLiteral("the window is %1 x %2 px")
                                .arg(form_->width())
                                .arg(form_->height())));
        QWidget* widget = find(row->name);
        QCOMPARE(widget->parentWidget()->objectName(), row->frame ? row->frame : "client");
        // lijst is as high as the whole rows the design's height holds
        // (window_fit_test).
        const bool wholeRows = qstrcmp(row->name, listSideDesign.list) == 0;
        const QString problem = offScale(widget->geometry(), *row, pixelsPerTwip, !wholeRows);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void clientAreaStartsBelowTheMenuBar()
    {
        QWidget* client = find("client");
        // QRect::bottom() is the last row inside the bar, hence the 1 added: a bar 22 pixels high
        // from 0 ends at 21, and the client area starts at 22.
        QCOMPARE(client->mapTo(form_.get(), QPoint(0, 0)),
                 QPoint(0, form_->menuBar()->geometry().bottom() + 1));
    }

    // The About window, the main window's child, has lines of the same name.
    void dividingLine()
    {
        clickMenuBarItem(form_.get(), QString::fromUtf8(pelmora::app::aboutItem.caption));
        QTRY_VERIFY(form_->findChild<pelmora::about::AboutWindow*>());
        const QList<QFrame*> lines = windowLines(*form_, pelmora::app::dividingLine.name);
        QCOMPARE(lines.size(), 1);
        QFrame* line = lines.first();
        QCOMPARE(line->parentWidget()->objectName(), "client");
        QCOMPARE(line->frameShape(), QFrame::VLine);
        const LineRow& row = pelmora::app::dividingLine;
        const QPoint from = twipsPoint(row.fromX, row.fromY);
        const QPoint to = twipsPoint(row.toX, row.toY);
        // The width stays in pixels whatever the scale.
        QCOMPARE(line->lineWidth(), row.pixels);
        QCOMPARE(line->geometry(),
                 QRect(from.x(), from.y(), row.pixels, to.y() - from.y() + row.pixels));
        QCOMPARE(drawnLineColour(line), form_->palette().color(QPalette::WindowText));
    }

    void tabOrder()
    {
        // Every control that takes the focus by its tab position, and round
        // to the first again.
        std::vector<ControlRow> focusable;
        // Frames and labels are dropped because Tab does not stop there.
        std::ranges::copy_if(
            controlTable, std::back_inserter(focusable), [](const ControlRow& row) {
                return row.kind != ControlKind::Frame && row.kind != ControlKind::Label;
            });
        // The order comes from tabIndex alone, so rows may stand in the table in another order.
        std::ranges::sort(focusable, {}, &ControlRow::tabIndex);
        QStringList order;
        for (const ControlRow& row : focusable)
            order.append(row.name);
        order.append(order.first());
        // The widget focused at the start counts as the first stop, so the loop begins at step 1
        // and presses Tab once for each further name.
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (qsizetype step = 1; step < order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // The combo box's line edit takes the focus on the combo box's behalf.
            while (focused && focused->objectName().isEmpty())
                focused = focused->parentWidget();
            visited.append(focused ? focused->objectName() : QString());
        }
        QCOMPARE(visited, order);
    }

    // The typed text counts exactly, case and blanks included, whether or not it is an entry:
    // "Hello" is correct although the combo box does not hold it.
    void comboVerdict_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Hello, in neither list") << "Hello"
                                                << "you have selected Hello that is correct";
        QTest::newRow("hello") << "hello"
                               << "you have selected hello that is correct";
        // Two entries start with "hel", so completion in the edit part would change the text
        // before the check.
        QTest::newRow("hel is not completed") << "hel"
                                              << "you have selected hel that is wrong";
        QTest::newRow("capitals") << "HELLO"
                                  << "you have selected HELLO that is wrong";
        // One of the two blanks before "that" was typed and the other belongs to the sentence; in
        // the empty case both belong to the sentence.
        QTest::newRow("trailing blank") << "hello "
                                        << "you have selected hello  that is wrong";
        QTest::newRow("helo") << "helo"
                              << "you have selected helo that is wrong";
        QTest::newRow("empty") << ""
                               << "you have selected  that is wrong";
    }

    void comboVerdict()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        typeInto(combo()->lineEdit(), typed);
        // Leaving the edit part must not rewrite what was typed.
        QTest::keyClick(combo()->lineEdit(), Qt::Key_Tab);
        QCOMPARE(combo()->currentText(), typed);
        click(comboSideDesign.check);
        QCOMPARE(find<QLineEdit>(comboSideDesign.result)->text(), expected);
        QCOMPARE(combo()->currentText(), typed);
    }

    void comboVerdictOnTheStartingText()
    {
        click(comboSideDesign.check);
        QCOMPARE(find<QLineEdit>(comboSideDesign.result)->text(),
                 "you have selected list that is wrong");
    }

    void comboVerdictOnAPickedEntry()
    {
        pickComboEntry(combo(), "hello");
        QCOMPARE(combo()->currentText(), "hello");
        click(comboSideDesign.check);
        QCOMPARE(find<QLineEdit>(comboSideDesign.result)->text(),
                 "you have selected hello that is correct");
    }

    void checkTwiceReplacesTypedResult()
    {
        auto* result = find<QLineEdit>(comboSideDesign.result);
        typeInto(result, "my own words");
        click(comboSideDesign.check);
        click(comboSideDesign.check);
        QCOMPARE(result->text(), "you have selected list that is wrong");
    }

    void enterInTheEditPartAddsNothing()
    {
        typeInto(combo()->lineEdit(), "newword");
        QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
        QCOMPARE(entries(combo()), startingWords(comboSideDesign));
        QCOMPARE(combo()->currentText(), "newword");
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        for (const ControlRow& row : controlTable) {
            if (row.kind != ControlKind::Button)
                continue;
            QTest::addRow("%s, Return", row.name) << row.name << int(Qt::Key_Return);
            QTest::addRow("%s, keypad Enter", row.name) << row.name << int(Qt::Key_Enter);
        }
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        auto* button = find<QPushButton>(name);
        button->setFocus();
        QSignalSpy clicks(button, &QPushButton::clicked);
        QTest::keyClick(button, Qt::Key(key));
        // Exactly one click: a key handled both by the button and by added code would run the
        // command twice.
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(QApplication::focusWidget(), button);
    }

    void returnOnCheckGivesTheVerdict()
    {
        auto* check = find<QPushButton>(comboSideDesign.check);
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Return);
        QCOMPARE(find<QLineEdit>(comboSideDesign.result)->text(),
                 "you have selected list that is wrong");
    }

    void enterInATextBoxPressesNoButton_data()
    {
        QTest::addColumn<QString>("name");
        for (const ControlRow& row : controlTable) {
            if (row.kind == ControlKind::TextBox || row.kind == ControlKind::ComboBox)
                QTest::newRow(row.name) << row.name;
        }
    }

    void enterInATextBoxPressesNoButton()
    {
        QFETCH(QString, name);
        QLineEdit* edit = name == QLatin1String(comboSideDesign.list)
                              ? combo()->lineEdit()
                              : static_cast<QLineEdit*>(find<QLineEdit>(name));
        std::vector<std::unique_ptr<QSignalSpy>> clicks;
        for (QPushButton* button : form_->findChildren<QPushButton*>())
            clicks.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
        typeInto(edit, "typed");
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter);
        for (const auto& spy : clicks)
            QCOMPARE(spy->count(), 0);
        QCOMPARE(edit->text(), "typed");
        QCOMPARE(entries(combo()), startingWords(comboSideDesign));
        QCOMPARE(entries(lijst()), startingWords(listSideDesign));
    }

    void longEntryBringsNoHorizontalScrollBar()
    {
        const QString longEntry = QString("zz long entry ").repeated(8);
        typeInto(find<QLineEdit>(listSideDesign.input), longEntry);
        click(listSideDesign.add);
        QCOMPARE(entries(lijst()).last(), longEntry);
        QScrollBar* sideways = lijst()->horizontalScrollBar();
        QVERIFY(!sideways->isVisible());
        clickListEntry(3);
        QCOMPARE(find<QLineEdit>(listSideDesign.result)->text(),
                 "you have selected " + longEntry + " wrong choice");
        QTest::keyClick(lijst(), Qt::Key_Right);
        QTest::keyClick(lijst(), Qt::Key_End);
        QVERIFY(!sideways->isVisible());
        // Cut at the right edge: the entry still starts at the list's left edge.
        QCOMPARE(sideways->value(), 0);
        const QModelIndex longRow = lijst()->model()->index(3, 0);
        QCOMPARE(lijst()->visualRect(longRow).left(), 0);
        // The only visible row stays free, and the toolkit's vertical bar still scrolls.
        QVERIFY(lijst()->viewport()->rect().contains(lijst()->visualRect(longRow).topLeft()));
        QCOMPARE(lijst()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(lijst()->verticalScrollBar()->isVisible());
    }

    // The list uses other words for its verdict than the combo box, "good choice" and "wrong
    // choice", and takes "hello" as the good one.
    void listVerdict_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hella") << 0 << "you have selected hella wrong choice";
        QTest::newRow("hello") << 1 << "you have selected hello good choice";
        QTest::newRow("holloa") << 2 << "you have selected holloa wrong choice";
    }

    void listVerdict()
    {
        QFETCH(int, row);
        QFETCH(QString, expected);
        clickListEntry(row);
        QCOMPARE(find<QLineEdit>(listSideDesign.result)->text(), expected);
    }

    void listVerdictComesOnlyFromAClick()
    {
        auto* input = find<QLineEdit>(listSideDesign.input);
        auto* result = find<QLineEdit>(listSideDesign.result);
        typeInto(input, "Hello");
        click(listSideDesign.add);
        QCOMPARE(result->text(), startingText(listSideDesign.result));
        clickListEntry(static_cast<int>(entries(lijst()).indexOf("Hello")));
        QCOMPARE(result->text(), "you have selected Hello good choice");
    }

    void listVerdictOnAnEmptyEntry()
    {
        click(listSideDesign.add);
        QCOMPARE(entries(lijst()).first(), "");
        clickListEntry(0);
        QCOMPARE(find<QLineEdit>(listSideDesign.result)->text(), "you have selected  wrong choice");
    }

    // A screen reader finds lijst as a list, with its count and each entry's text.
    void listEntriesAreAccessible()
    {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(lijst());
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), listSideDesign.listName);
        QAccessibleTableInterface* table = list->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 3);
        QStringList read;
        for (int row = 0; row < table->rowCount(); ++row)
            read.append(table->cellAt(row, 0)->text(QAccessible::Name));
        QCOMPARE(read, startingWords(listSideDesign));
        const QPoint firstRow = lijst()->viewport()->mapToGlobal(QPoint(2, 2));
        QCOMPARE(list->childAt(firstRow.x(), firstRow.y())->text(QAccessible::Name), read.first());
    }

    void listVerdictByKeyboard()
    {
        clickListEntry(0);
        QTest::keyClick(lijst(), Qt::Key_Down);
        QTest::keyClick(lijst(), Qt::Key_Return);
        QCOMPARE(find<QLineEdit>(listSideDesign.result)->text(),
                 "you have selected hello good choice");
    }

    void listRowsFollowTheFont_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("larger") << 3.0;
        QTest::newRow("smaller") << 0.5;
    }

    // After a change of font each row is as high as the toolkit now sizes it
    // and starts where the one above it ends.
    void listRowsFollowTheFont()
    {
        QFETCH(qreal, scale);
        QAbstractItemView* list = lijst();
        // Kept to show that the font change really altered the row height; without that, rows left
        // at their old size would pass.
        const int before = list->sizeHintForRow(0);
        QFont font = list->font();
        // Scaling needs a font sized in points, since pointSizeF() is -1 for one sized in pixels.
        font.setPointSizeF(font.pointSizeF() * scale);
        list->setFont(font);
        const int rowHeight = list->sizeHintForRow(0);
        QVERIFY(rowHeight != before);
        const QAbstractItemModel* model = list->model();
        // Stops one row early because each row is compared with the one below it.
        for (int row = 0; row + 1 < model->rowCount(); ++row) {
            const QRect rect = list->visualRect(model->index(row, 0));
            QCOMPARE(rect.height(), rowHeight);
            QCOMPARE(list->visualRect(model->index(row + 1, 0)).top(), rect.bottom() + 1);
        }
    }

    // Both sides run the same commands; each test below runs on both.
    void bothSides_data()
    {
        // No test is called bothSides, so Qt Test does not run this by itself; the data functions
        // below call it to get their two rows.
        QTest::addColumn<SideDesign>("side");
        QTest::addColumn<SideDesign>("otherSide");
        QTest::newRow("combo") << comboSideDesign << listSideDesign;
        QTest::newRow("list") << listSideDesign << comboSideDesign;
    }

    void addPutsEntriesInSortedPlace_data() { bothSides_data(); }
    void addPutsEntriesInSortedPlace()
    {
        QFETCH(SideDesign, side);
        auto* input = find<QLineEdit>(side.input);
        const QStringList start = sideEntries(side);

        typeInto(input, "check");
        click(side.add);
        // "check" sorts before the words on either side and "list" after them, so the three
        // starting entries end up in the middle, at positions 1 to 3.
        QCOMPARE(sideEntries(side).first(), "check");
        typeInto(input, "list");
        click(side.add);
        QCOMPARE(sideEntries(side).last(), "list");
        QCOMPARE(sideEntries(side).mid(1, 3), start);
        // Adding does not clear the input box; addTakesRepeatedAndEmptyTexts relies on that when
        // it clicks add twice.
        QCOMPARE(input->text(), "list");
    }

    void addTakesRepeatedAndEmptyTexts_data() { bothSides_data(); }
    void addTakesRepeatedAndEmptyTexts()
    {
        QFETCH(SideDesign, side);
        auto* input = find<QLineEdit>(side.input);
        typeInto(input, "hello");
        click(side.add);
        click(side.add);
        // Each side starts with one "hello", and two clicks add two more.
        QCOMPARE(sideEntries(side).count("hello"), 3);
        typeInto(input, "");
        click(side.add);
        QCOMPARE(sideEntries(side).first(), "");
        // Three starting entries, two repeats and the empty one make six.
        QCOMPARE(sideEntries(side).size(), 6);
    }

    void addLeavesSelectionAndTextsAlone_data() { bothSides_data(); }
    void addLeavesSelectionAndTextsAlone()
    {
        QFETCH(SideDesign, side);
        auto* result = find<QLineEdit>(side.result);
        const QString last = sideEntries(side).last();
        selectEntry(side, last);
        // Read after the selection, because on the list side selecting an entry writes a verdict.
        const QString resultBefore = result->text();
        typeInto(find<QLineEdit>(side.input), "aaa");
        click(side.add);
        // The last of three entries is at row 2; "aaa" sorts in front of it, so the same entry
        // must now be selected at row 3.
        QCOMPARE(selectedRow(side), 3);
        QCOMPARE(selectedTexts(side), QStringList{last});
        QCOMPARE(result->text(), resultBefore);
    }

    void addWithNothingSelectedKeepsTheEditText()
    {
        typeInto(find<QLineEdit>(comboSideDesign.input), "aaa");
        click(comboSideDesign.add);
        QCOMPARE(combo()->currentText(), startingText(comboSideDesign.list));
        QCOMPARE(combo()->currentIndex(), -1);
    }

    void addToAnEmptyComboKeepsTheEditText()
    {
        click(comboSideDesign.deleteEverything);
        typeInto(combo()->lineEdit(), "typed");
        typeInto(find<QLineEdit>(comboSideDesign.input), "first");
        click(comboSideDesign.add);
        QCOMPARE(entries(combo()), QStringList({"first"}));
        QCOMPARE(combo()->currentText(), "typed");
    }

    // Adding leaves the edit as a setting of its text does, whether the text
    // was typed over a picked entry or not: no pick behind it, the cursor at
    // its end, nothing to undo.
    void addLeavesTheEditAsSet_data()
    {
        QTest::addColumn<bool>("overAPick");
        QTest::newRow("typed over a pick") << true;
        QTest::newRow("typed") << false;
    }

    void addLeavesTheEditAsSet()
    {
        QFETCH(bool, overAPick);
        if (overAPick)
            pickComboEntry(combo(), "hello");
        QLineEdit* edit = combo()->lineEdit();
        typeInto(edit, "zzz");
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Right);
        typeInto(find<QLineEdit>(comboSideDesign.input), "aaa");
        click(comboSideDesign.add);
        QCOMPARE(combo()->currentText(), "zzz");
        QCOMPARE(combo()->currentIndex(), -1);
        QCOMPARE(edit->cursorPosition(), 3);
        QVERIFY(!edit->isUndoAvailable());
        // With no pick behind the text, Down picks the first entry.
        combo()->setFocus();
        QTest::keyClick(combo(), Qt::Key_Down);
        QCOMPARE(combo()->currentText(), entries(combo()).first());
    }

    void removeSelected_data() { bothSides_data(); }
    void removeSelected()
    {
        QFETCH(SideDesign, side);
        const QStringList start = sideEntries(side);
        // Removing the middle entry leaves a neighbour on each side, so a row wrong by one would
        // show.
        selectEntry(side, start[1]);
        click(side.remove);
        QCOMPARE(sideEntries(side), QStringList({start[0], start[2]}));
    }

    void removeWithNothingSelectedChangesNothing_data() { bothSides_data(); }
    void removeWithNothingSelectedChangesNothing()
    {
        QFETCH(SideDesign, side);
        const QStringList before = sideEntries(side);
        auto* result = find<QLineEdit>(side.result);
        const QString resultBefore = result->text();
        click(side.remove);
        // The second click shows that the first did not quietly select an entry for removal.
        click(side.remove);
        QCOMPARE(sideEntries(side), before);
        QCOMPARE(result->text(), resultBefore);
    }

    void removeAfterTypingOverAPickedEntryChangesNothing()
    {
        pickComboEntry(combo(), "helo");
        typeInto(combo()->lineEdit(), "xyz");
        click(comboSideDesign.remove);
        QCOMPARE(entries(combo()), startingWords(comboSideDesign));
    }

    void deleteEverythingEmptiesOneSideOnly_data() { bothSides_data(); }
    void deleteEverythingEmptiesOneSideOnly()
    {
        QFETCH(SideDesign, side);
        QFETCH(SideDesign, otherSide);
        auto* input = find<QLineEdit>(side.input);
        auto* result = find<QLineEdit>(side.result);
        typeInto(input, "kept");
        const QStringList otherBefore = sideEntries(otherSide);
        click(side.deleteEverything);
        QVERIFY(sideEntries(side).isEmpty());
        QCOMPARE(sideEntries(otherSide), otherBefore);
        QCOMPARE(input->text(), "kept");
        QCOMPARE(result->text(), startingText(side.result));
        click(side.remove);
        QVERIFY(sideEntries(side).isEmpty());
    }

    void refreshRepaintsAndKeepsEverything_data() { bothSides_data(); }
    void refreshRepaintsAndKeepsEverything()
    {
        QFETCH(SideDesign, side);
        selectEntry(side, "hello");
        const QStringList before = sideEntries(side);
        QWidget* painted = find(side.list);
        // An item view draws its entries on its viewport, which gets the paint events, so the
        // filter must sit there. The combo box is watched directly.
        if (auto* view = qobject_cast<QAbstractItemView*>(painted))
            painted = view->viewport();
        PaintCounter counter;
        painted->installEventFilter(&counter);
        click(side.refresh);
        // Taken off before the checks, so that count holds only what was painted from the click up
        // to here.
        painted->removeEventFilter(&counter);
        QVERIFY(counter.count > 0);
        QCOMPARE(sideEntries(side), before);
        // The combo and list rows of "hello" differ, so the expected row is looked up in the
        // entries read before the refresh.
        QCOMPARE(selectedRow(side), before.indexOf("hello"));
        QCOMPARE(selectedTexts(side), QStringList{"hello"});
    }

    void exitEndsTheProgram()
    {
        QVERIFY(programEnds([this] { clickFileExit(form_.get()); }));
    }

    void closeBoxEndsTheProgram()
    {
        QVERIFY(programEnds([this] { form_->close(); }));
        // The form object outlives its closing, so its visibility can still be read here.
        QVERIFY(!form_->isVisible());
    }
};

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
