#include "Announcer.h"
#include "ControlTable.h"
#include "DesignRow.h"
#include "MainWindowFixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using pelmora::app::comboSideDesign;
using pelmora::app::controlTable;
using pelmora::app::listSideDesign;
using pelmora::app::MainWindow;
using pelmora::platform::Announcer;

namespace {

// Records the accessible name the announcer carries each time it is shown:
// a screen reader speaks a notification as it becomes showing.
class ShowRecorder : public QObject {
public:
    // Gets one name for each Show event, in order of arrival, so its size counts the announcements
    // and a repeated text appears twice.
    QStringList shownNames;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter runs before the widget handles the event, so the announcer must have its name
        // before it is shown. The cast is unchecked: install this filter on widgets only.
        if (event->type() == QEvent::Show)
            shownNames.append(static_cast<QWidget*>(watched)->accessibleName());
        // Returning true would keep the event from the announcer.
        return false;
    }
};

// Ends the whole run when there is no interface, so callers use the result without a null check.
// Qt caches and owns the interface; callers must not delete it.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

} // namespace

class ScreenReaderTest : public QObject, MainWindowFixture {
    Q_OBJECT

private:
    // The announcer that speaks the verdicts of the side of result box $name.
    Announcer* announcerBeside(const QString& resultBoxName) const
    {
        // The search starts from the box's parent and takes direct children only, so an announcer
        // nested deeper is not mistaken for this side's. The first argument leaves the object name
        // open.
        auto* announcer = find(resultBoxName)
                              ->parentWidget()
                              ->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
        if (!announcer)
            qFatal("no announcer beside %s", qPrintable(resultBoxName));
        return announcer;
    }

    // Gives one verdict as a person does: Space on the focused "check", or a
    // click on the first entry of the list box.
    void giveVerdict(bool comboSide) const
    {
        if (comboSide) {
            QTest::keyClick(find(comboSideDesign.check), Qt::Key_Space);
        } else {
            clickListEntry(0);
        }
    }

private slots:
    // QTest calls init() and cleanup() around each test function and each data row, so no
    // selection, text or announcement carries over.
    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    void comboIsNamedByItsFrameNotItsText_data()
    {
        // A null column skips that way of changing the text, and the first row skips both. Null is
        // not the same as empty: the "typed empty" row still clears the box.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::newRow("starting text") << QString() << QString();
        QTest::newRow("typed word") << "Hello" << QString();
        QTest::newRow("typed empty") << "" << QString();
        QTest::newRow("picked entry") << QString() << "holle";
    }

    void comboIsNamedByItsFrameNotItsText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QComboBox* box = combo();
        if (!typed.isNull()) {
            box->setFocus();
            // The old text is selected and deleted first, so the typed word replaces it instead of
            // joining it.
            QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
            QTest::keyClicks(box->lineEdit(), typed);
        }
        if (!picked.isNull()) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
            QAbstractItemView* view = box->view();
            // The entry can be clicked only once the drop-down is up. visualRect() answers in
            // viewport coordinates, which is why the click below goes to the viewport and not to
            // the view.
            QTRY_VERIFY(view->isVisible());
            const QModelIndex index = box->model()->index(box->findText(picked), 0);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(index).center());
            QTRY_VERIFY(!view->isVisible());
        }

        QAccessibleInterface* interface = accessible(box);
        QCOMPARE(interface->role(), QAccessible::ComboBox);
        // The name must stay the frame's title however the text was changed; the text belongs in
        // the value.
        QCOMPARE(interface->text(QAccessible::Name), "main Combobox");
        QCOMPARE(interface->text(QAccessible::Value), box->currentText());
        QVERIFY(interface->state().editable);
    }

    void comboKeepsItsEditPartAndDropDownAsChildren()
    {
        QAccessibleInterface* interface = accessible(combo());
        QCOMPARE(interface->childCount(), 2);
        // Comparing pointers works because Qt returns the same cached interface each time an
        // object is queried.
        QCOMPARE(interface->child(0), accessible(combo()->view()));
        QCOMPARE(interface->child(1), accessible(combo()->lineEdit()));
        QCOMPARE(interface->indexOfChild(accessible(combo()->lineEdit())), 1);
        QCOMPARE(accessible(combo()->lineEdit())->parent(), interface);
    }

    void comboOpensAndClosesItsDropDownForAScreenReader()
    {
        QAccessibleActionInterface* actions = accessible(combo())->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        // One action does both jobs: this call opens the drop-down and the same call below closes
        // it.
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(combo()->view()->isVisible());
        QVERIFY(accessible(combo())->state().expanded);
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!combo()->view()->isVisible());
    }

    void sharedCaptionsSayWhichListTheyActOn_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("description");
        const QString combo = "Acts on the combo box";
        const QString list = "Acts on the list box";
        for (const auto& [side, description] :
             {std::pair{&comboSideDesign, combo}, std::pair{&listSideDesign, list}}) {
            for (const char* button :
                 {side->add, side->remove, side->deleteEverything, side->refresh})
                QTest::newRow(button)
                    << button << designRow(controlTable, button).caption << description;
        }
    }

    void sharedCaptionsSayWhichListTheyActOn()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, description);
        QAccessibleInterface* interface = accessible(find<QPushButton>(button));
        QCOMPARE(interface->text(QAccessible::Name), caption);
        QCOMPARE(interface->text(QAccessible::Description), description);
    }

    void resultBoxesAreLabelledAndStayEditable_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("description");
        QTest::newRow(comboSideDesign.result)
            << comboSideDesign.result << comboSideDesign.resultLabel
            << "Shows the combo box's verdict";
        QTest::newRow(listSideDesign.result) << listSideDesign.result << listSideDesign.resultLabel
                                             << "Shows the list box's verdict";
    }

    void resultBoxesAreLabelledAndStayEditable()
    {
        QFETCH(QString, box);
        QFETCH(QString, label);
        QFETCH(QString, description);
        QAccessibleInterface* interface = accessible(find<QLineEdit>(box));
        // Qt also relates every box to its frame's title.
        QStringList labels;
        for (const auto& [labelling, relation] : interface->relations(QAccessible::Label))
            labels.append(labelling->object()->objectName());
        QVERIFY2(labels.contains(label), qPrintable(labels.join(", ")));
        QCOMPARE(accessible(find<QLabel>(label))->text(QAccessible::Name),
                 designRow(controlTable, qPrintable(label)).caption);
        QCOMPARE(interface->text(QAccessible::Description), description);
        // The user may type into a result box, so it is not presented as read-only.
        QVERIFY(interface->state().editable);
        QVERIFY(!interface->state().readOnly);
    }

    void everyVerdictIsAnnounced_data()
    {
        QTest::addColumn<bool>("comboSide");
        QTest::addColumn<QString>("resultBox");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("combo side") << true << comboSideDesign.result << comboSideDesign.check
                                    << "you have selected list that is wrong";
        QTest::newRow("list side") << false << listSideDesign.result << listSideDesign.list
                                   << "you have selected hella wrong choice";
    }

    void everyVerdictIsAnnounced()
    {
        QFETCH(bool, comboSide);
        QFETCH(QString, resultBox);
        QFETCH(QString, focused);
        QFETCH(QString, verdict);
        // Focus is placed first so that the loop can prove an announcement does not take it away.
        find(focused)->setFocus();
        Announcer* announcer = announcerBeside(resultBox);
        ShowRecorder shows;
        announcer->installEventFilter(&shows);
        QVERIFY(!announcer->isVisible());

        // The same verdict twice in a row: each must become showing anew.
        for (int round = 1; round <= 2; ++round) {
            giveVerdict(comboSide);
            QCOMPARE(find<QLineEdit>(resultBox)->text(), verdict);
            // Qt sends Show only when a hidden widget is shown, so a count of 2 means the
            // announcer was hidden in between, even though the verdict did not change.
            QTRY_COMPARE(shows.shownNames.size(), round);
            QCOMPARE(shows.shownNames.last(), verdict);
            QVERIFY(announcer->isVisible());
            QCOMPARE(QApplication::focusWidget(), find(focused));
        }

        QAccessibleInterface* interface = accessible(announcer);
        QCOMPARE(interface->role(), QAccessible::Notification);
        QCOMPARE(interface->text(QAccessible::Name), verdict);
        QVERIFY(!interface->state().focusable);
    }

    void editingCommandsAreAnnounced_data()
    {
        QTest::addColumn<bool>("comboSide");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<QString>("status");
        const auto both = [](const char* what, const char* comboButton, const char* listButton,
                             int selectedRow, const QString& status) {
            QTest::addRow("combo %s", what) << true << comboButton << selectedRow << status;
            QTest::addRow("list %s", what) << false << listButton << selectedRow << status;
        };
        const auto& combo = comboSideDesign;
        const auto& list = listSideDesign;
        both("add", combo.add, list.add, -1, "hello added, 4 entries");
        both("remove", combo.remove, list.remove, 1, "{entry} removed, 2 entries");
        both("remove with nothing selected", combo.remove, list.remove, -1,
             "nothing selected, nothing removed");
        both("delete everything", combo.deleteEverything, list.deleteEverything, -1,
             "all entries deleted");
        both("refresh", combo.refresh, list.refresh, 0, "list repainted, 3 entries");
    }

    void editingCommandsAreAnnounced()
    {
        QFETCH(bool, comboSide);
        QFETCH(QString, button);
        QFETCH(int, selectedRow);
        QFETCH(QString, status);
        const pelmora::app::SideDesign& side = comboSide ? comboSideDesign : listSideDesign;
        find<QLineEdit>(side.input)->setText("hello");
        Announcer* announcer = announcerBeside(side.result);
        if (selectedRow >= 0) {
            if (comboSide) {
                combo()->setFocus();
                for (int row = 0; row <= selectedRow; ++row)
                    QTest::keyClick(combo(), Qt::Key_Down);
                status.replace("{entry}", combo()->currentText());
            } else {
                clickListEntry(selectedRow);
                status.replace("{entry}", lijst()->currentIndex().data().toString());
            }
        }
        QCoreApplication::processEvents();
        ShowRecorder shows;
        announcer->installEventFilter(&shows);
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
        QTRY_COMPARE(shows.shownNames, QStringList{status});
        QCOMPARE(QApplication::focusWidget(), find(button));
    }

    void eachSideAnnouncesOnlyItsOwnVerdicts()
    {
        ShowRecorder comboShows;
        announcerBeside(comboSideDesign.result)->installEventFilter(&comboShows);
        ShowRecorder listShows;
        announcerBeside(listSideDesign.result)->installEventFilter(&listShows);
        clickListEntry(0);
        QTRY_COMPARE(listShows.shownNames, QStringList{"you have selected hella wrong choice"});
        QCOMPARE(comboShows.shownNames, QStringList{});
    }

    void theAnnouncerTakesNoClick()
    {
        Announcer* announcer = announcerBeside(comboSideDesign.result);
        QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    }
};

// Widgets, focus and popups need a QApplication, which this main creates.
QTEST_MAIN(ScreenReaderTest)
#include "ScreenReaderTest.moc"
