// Thousands of random clicks and key presses on the main window, each followed
// by a check of every list, text and selection against a model of what the
// program promises. PELMORA_MONKEY_SEED repeats a run, PELMORA_MONKEY_EVENTS
// sets its length.

#include "AboutDesign.h"
#include "AboutWindow.h"
#include "ChildWidget.h"
#include "ControlTable.h"
#include "DesignRow.h"
#include "EntryOrder.h"
#include "MainWindow.h"
#include "MenuDriving.h"
#include "SideDesign.h"
#include "TestSystem.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using pelmora::app::comboSideDesign;
using pelmora::app::listSideDesign;
using pelmora::app::MainWindow;
using pelmora::app::SideDesign;
using pelmora::platform::EntryOrder;

namespace {

// What one side of the window should hold.
struct SideModel {
    // Kept in EntryOrder, which the binary search in add() relies on. Row numbers are the same as
    // in the widget.
    QStringList entries;
    QString input;
    // The last verdict given. It stays when entries are added or removed, until another verdict
    // replaces it.
    QString result;
    // The selected row, -1 for none.
    int selected = -1;
    // Both endings begin with a space, because verdict() puts nothing between the word and the
    // ending.
    QString wrongEnding;
    QString rightEnding;

    // As the design starts the side: its words in the list's order, its
    // result box's text and its verdicts' endings.
    void start(const SideDesign& side)
    {
        for (const char* word : side.startingWords)
            add(QString::fromUtf8(word));
        result = QString::fromUtf8(designRow(pelmora::app::controlTable, side.result).caption);
        wrongEnding = side.endings->wrong;
        rightEnding = side.endings->right;
    }

    // Inserts after any equal entries and returns the row, so that the caller can shift its
    // selection. Adding "hello" to "hella", "hello", "holloa" gives row 2. Duplicates and the
    // empty text are stored like any other entry.
    int add(const QString& text)
    {
        const EntryOrder order;
        const auto place = std::upper_bound(
            entries.begin(), entries.end(), text,
            [&order](const QString& a, const QString& b) { return order.less(a, b); });
        const auto row = static_cast<int>(place - entries.begin());
        entries.insert(row, text);
        return row;
    }

    QString verdict(const QString& word) const
    {
        // Only these two spellings are right: "HELLO" and "hello " with its trailing space get the
        // wrong ending.
        const bool right = word == QStringLiteral("hello") || word == QStringLiteral("Hello");
        return QStringLiteral("you have selected ") + word + (right ? rightEnding : wrongEnding);
    }
};

// The combo box also has its edit text and a current entry, which counts as
// selected only while the edit text shows it.
struct ComboModel : SideModel {
    QString editText;
    // Either -1 or a valid row. It may outlive its text: typing in the edit part changes editText
    // and leaves this alone.
    int current = -1;

    // With entry 1 current and "list" typed over it, nothing counts as selected, though current is
    // still 1.
    bool hasSelection() const { return current >= 0 && entries.at(current) == editText; }

    // Leaving the edit part, or Enter in it, makes the first entry that
    // equals the edit text current, as the toolkit's combo box does.
    void finishEditing()
    {
        // An entry already shown is kept, which matters for duplicates: with "hello" in rows 0 and
        // 1 and row 1 current, the search below would wrongly move to row 0.
        if (editText.isEmpty() || (current >= 0 && entries.at(current) == editText))
            return;
        // Without an exact match current stays as it was, so hasSelection() is false until the
        // text agrees again.
        const auto match = static_cast<int>(entries.indexOf(editText));
        if (match >= 0)
            current = match;
    }
};

// Words that try the verdict and the order, and the words the sides start with.
const QStringList& fixedWords()
{
    static const QStringList words = [] {
        QStringList fixed{"hello", "Hello",  "",     "hello ", " hello", "HELLO",
                          "héllo", "привет", "你好", "😀👍",     "Zebra",  "007"};
        for (const SideDesign* side : {&comboSideDesign, &listSideDesign}) {
            for (const char* word : side->startingWords)
                fixed.append(QString::fromUtf8(word));
        }
        fixed.append(
            QString::fromUtf8(designRow(pelmora::app::controlTable, comboSideDesign.list).caption));
        return fixed;
    }();
    return words;
}

QString randomWord(QRandomGenerator& random)
{
    switch (random.bounded(4)) {
    case 0: {
        QString longWord;
        for (int i = 0; i < 300; ++i)
            longWord.append(QChar(u'a' + static_cast<char16_t>(random.bounded(26))));
        return longWord;
    }
    case 1: {
        QString word;
        const int length = random.bounded(1, 7);
        for (int i = 0; i < length; ++i)
            word.append(QChar((random.bounded(2) ? u'a' : u'A') +
                              static_cast<char16_t>(random.bounded(26))));
        return word;
    }
    default:
        return fixedWords().at(random.bounded(static_cast<int>(fixedWords().size())));
    }
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private:
    TestSystem system_;
    std::unique_ptr<MainWindow> form_;
    ComboModel combo_;
    SideModel list_;
    // Grows by the steps of the whole run; a failure prints the last eight.
    QStringList log_;

    template <typename Widget = QWidget> Widget* find(const char* name) const
    {
        return childWidget<Widget>(*form_, QString::fromLatin1(name));
    }

    QComboBox* combo() const { return find<QComboBox>(comboSideDesign.list); }
    QAbstractItemView* lijst() const { return find<QAbstractItemView>(listSideDesign.list); }
    bool editPartHasFocus() const
    {
        const QWidget* focused = QApplication::focusWidget();
        return focused && (focused == combo() || focused == combo()->lineEdit());
    }

    static QStringList shown(const QAbstractItemModel* model)
    {
        QStringList result;
        for (int row = 0; row < model->rowCount(); ++row)
            result.append(model->index(row, 0).data().toString());
        return result;
    }

    // Types the way a keyboard does: one key press per character, so that
    // characters outside the Basic Multilingual Plane arrive whole.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        // Selecting all and deleting first makes the text replace the old one, and makes an empty
        // word leave the field empty.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A surrogate pair goes out as one event: "😀👍" is four code units but two key presses.
            // The loop then skips the second half of the pair.
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, length),
                                Qt::NoModifier);
            i += length - 1;
        }
    }

    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }

    // Runs one random step and notes what it did.
    void step(QRandomGenerator& random)
    {
        // Button steps by weight: adds most, then checks, removes and refreshes.
        struct ButtonStep {
            int upTo;
            const char* name;
            const char* command;
        };
        static const ButtonStep buttonSteps[] = {
            {30, comboSideDesign.add, "combo add"},
            {42, listSideDesign.add, "list add"},
            {48, comboSideDesign.remove, "combo remove selected"},
            {54, listSideDesign.remove, "list remove selected"},
            {55, comboSideDesign.deleteEverything, "combo delete everything"},
            {56, listSideDesign.deleteEverything, "list delete everything"},
            {59, comboSideDesign.refresh, "combo refresh"},
            {62, listSideDesign.refresh, "list refresh"},
            {70, comboSideDesign.check, "check"}};

        const int kind = random.bounded(100);
        if (kind < 10) {
            const bool onCombo = random.bounded(2);
            const QString word = randomWord(random);
            const char* input = onCombo ? comboSideDesign.input : listSideDesign.input;
            log_.append(QStringLiteral("type %1 into %2").arg(word, QString::fromLatin1(input)));
            if (editPartHasFocus())
                combo_.finishEditing();
            typeInto(find<QLineEdit>(input), word);
            (onCombo ? combo_.input : list_.input) = word;
        } else if (kind < 18) {
            const QString word = randomWord(random);
            log_.append(QStringLiteral("type %1 into the edit part").arg(word));
            typeInto(combo()->lineEdit(), word);
            combo_.editText = word;
        } else if (kind < 70) {
            const auto* chosen =
                std::find_if(std::begin(buttonSteps), std::end(buttonSteps),
                             [kind](const ButtonStep& b) { return kind < b.upTo; });
            log_.append(QString::fromLatin1(chosen->command));
            pressButton(chosen->name, [this, chosen] { click(chosen->name); });
        } else if (kind < 78) {
            clickListRow(random);
        } else if (kind < 83) {
            pickInThePopup(random);
        } else if (kind < 87) {
            const bool down = random.bounded(2);
            log_.append(down ? "Down in the combo box" : "Up in the combo box");
            QTest::keyClick(combo(), down ? Qt::Key_Down : Qt::Key_Up);
            const int next = combo_.current + (down ? 1 : -1);
            if (next >= 0 && next < combo_.entries.size()) {
                combo_.current = next;
                combo_.editText = combo_.entries.at(next);
            }
        } else if (kind < 97) {
            pressKey(random);
        } else {
            openAndCloseAbout(random);
        }
    }

    // Presses one of the main window's buttons, by a click or by a key on the
    // focused button, and follows in the model what its command promises.
    void pressButton(const QString& name, const std::function<void()>& press)
    {
        // A click takes the focus from the edit part, which settles its entry.
        if (editPartHasFocus())
            combo_.finishEditing();
        if (name == QLatin1String(comboSideDesign.add)) {
            const bool selected = combo_.hasSelection();
            press();
            const int row = combo_.add(combo_.input);
            if (!selected)
                combo_.current = -1;
            else if (row <= combo_.current)
                ++combo_.current;
        } else if (name == QLatin1String(listSideDesign.add)) {
            press();
            const int row = list_.add(list_.input);
            if (list_.selected >= 0 && row <= list_.selected)
                ++list_.selected;
        } else if (name == QLatin1String(comboSideDesign.remove)) {
            const bool selected = combo_.hasSelection();
            press();
            if (selected) {
                combo_.entries.removeAt(combo_.current);
                // The toolkit makes the entry now in that place, or the last, current.
                combo_.current = std::min(combo_.current, int(combo_.entries.size()) - 1);
                combo_.editText = combo_.current >= 0 ? combo_.entries.at(combo_.current) : "";
            }
        } else if (name == QLatin1String(listSideDesign.remove)) {
            press();
            if (list_.selected >= 0) {
                list_.entries.removeAt(list_.selected);
                list_.selected = -1;
            }
        } else if (name == QLatin1String(comboSideDesign.deleteEverything)) {
            press();
            combo_.entries.clear();
            if (combo_.current >= 0)
                combo_.editText.clear();
            combo_.current = -1;
        } else if (name == QLatin1String(listSideDesign.deleteEverything)) {
            press();
            list_.entries.clear();
            list_.selected = -1;
        } else if (name == QLatin1String(comboSideDesign.check)) {
            press();
            combo_.result = combo_.verdict(combo_.editText);
        } else {
            // "refresh list" changes nothing that can be seen in the model.
            press();
        }
    }

    void clickListRow(QRandomGenerator& random)
    {
        if (list_.entries.isEmpty())
            return;
        const int row = random.bounded(static_cast<int>(list_.entries.size()));
        log_.append(QStringLiteral("click %1 row %2").arg(listSideDesign.list).arg(row));
        if (editPartHasFocus())
            combo_.finishEditing();
        QAbstractItemView* view = lijst();
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index);
        // Long entries reach past the drop-down's width; click inside it.
        const QPoint point(
            std::min(view->visualRect(index).center().x(), view->viewport()->width() / 2),
            view->visualRect(index).center().y());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
        list_.selected = row;
        list_.result = list_.verdict(list_.entries.at(row));
    }

    void pickInThePopup(QRandomGenerator& random)
    {
        QComboBox* box = combo();
        // An empty combo box must not open its drop-down. The model is left alone.
        if (combo_.entries.isEmpty()) {
            log_.append("Alt+Down on an empty combo box");
            QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
            QVERIFY(!box->view()->isVisible());
            return;
        }
        box->setFocus();
        // The edit part loses the focus to the drop-down, which finishes editing.
        combo_.finishEditing();
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* view = box->view();
        // On failure this returns from the helper only; the test loop notices it through
        // currentTestFailed().
        QTRY_VERIFY(view->isVisible());
        // One time in four the drop-down is closed without a choice, and the model must stay as
        // finishEditing() left it.
        if (random.bounded(4) == 0) {
            log_.append("open the drop-down and close it with Escape");
            QTest::keyClick(view, Qt::Key_Escape);
        } else {
            const int row = random.bounded(static_cast<int>(combo_.entries.size()));
            log_.append(QStringLiteral("pick drop-down row %1").arg(row));
            const QModelIndex index = box->model()->index(row, 0);
            view->scrollTo(index);
            // Long entries reach past the drop-down's width; click inside it.
            const QPoint point(
                std::min(view->visualRect(index).center().x(), view->viewport()->width() / 2),
                view->visualRect(index).center().y());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
            combo_.current = row;
            combo_.editText = combo_.entries.at(row);
        }
        // Waits for the drop-down to go, so that the next step does not meet it still open.
        QTRY_VERIFY(!view->isVisible());
    }

    void pressKey(QRandomGenerator& random)
    {
        static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab};
        const Qt::Key key = keys[random.bounded(3)];
        // The key goes to whatever the steps before left focused, or to the window itself if
        // nothing is.
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = form_.get();
        log_.append(QStringLiteral("key %1 on %2 %3 in %4")
                        .arg(key)
                        .arg(QString::fromLatin1(target->metaObject()->className()),
                             target->objectName(), target->window()->objectName()));
        // Noted before the key is sent, as Tab moves the focus away.
        const bool onEditPart = editPartHasFocus();
        // Return and Tab settle the entry; Escape leaves both text and current entry unchanged.
        if (onEditPart && key != Qt::Key_Escape)
            combo_.finishEditing();
        // Enter on a focused button presses it.
        auto* button = qobject_cast<QPushButton*>(target);
        // Handed to pressButton(), which sends the key itself, hence the return: a second key
        // click would press the button twice.
        if (button && key == Qt::Key_Return && button->window() == form_.get()) {
            pressButton(button->objectName(), [&] { QTest::keyClick(target, key); });
            return;
        }
        // Enter on lijst gives the verdict of its selected entry.
        const bool onList = target == lijst() || target == lijst()->viewport();
        // Return without a selected row leaves the old result standing.
        const bool verdict = onList && key == Qt::Key_Return && list_.selected >= 0;
        QTest::keyClick(target, key);
        if (verdict)
            list_.result = list_.verdict(list_.entries.at(list_.selected));
    }

    void openAndCloseAbout(QRandomGenerator& random)
    {
        const bool byEscape = random.bounded(2);
        log_.append(byEscape ? "About, closed by Escape" : "About, closed by OK");
        const bool editing = editPartHasFocus();
        clickMenuBarItem(form_.get(), QString::fromUtf8(pelmora::app::aboutItem.caption));
        QPointer<pelmora::about::AboutWindow> about =
            form_->findChild<pelmora::about::AboutWindow*>();
        QVERIFY(about);
        QTRY_VERIFY(about->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(about));
        // Going to another window finishes editing.
        if (editing)
            combo_.finishEditing();
        if (byEscape)
            QTest::keyClick(about, Qt::Key_Escape);
        else
            QTest::mouseClick(childWidget<QPushButton>(*about, pelmora::about::aboutNames.ok),
                              Qt::LeftButton);
        QTRY_VERIFY(!about);
        // With no window manager nobody hands the focus back to the main window.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    // Compares the window with the model; empty when they agree.
    QString mismatch() const
    {
        const QStringList comboShown = shown(combo()->model());
        const QStringList listShown = shown(lijst()->model());
        const EntryOrder order;
        for (const QStringList* entries : {&comboShown, &listShown}) {
            for (qsizetype row = 1; row < entries->size(); ++row) {
                if (order.less(entries->at(row), entries->at(row - 1)))
                    return QStringLiteral("out of order at row %1").arg(row);
            }
        }
        if (comboShown != combo_.entries)
            return QStringLiteral("combo holds %1 entries, expected %2")
                .arg(comboShown.size())
                .arg(combo_.entries.size());
        if (listShown != list_.entries)
            return QStringLiteral("%1 holds %2 entries, expected %3")
                .arg(listSideDesign.list)
                .arg(listShown.size())
                .arg(list_.entries.size());
        if (combo()->currentText() != combo_.editText)
            return QStringLiteral("edit text \"%1\", expected \"%2\"")
                .arg(combo()->currentText(), combo_.editText);
        const int comboSelected = combo_.hasSelection() ? combo_.current : -1;
        const int current = combo()->currentIndex();
        const int shownSelected =
            current >= 0 && combo()->itemText(current) == combo()->currentText() ? current : -1;
        if (shownSelected != comboSelected)
            return QStringLiteral("combo selection %1, expected %2")
                .arg(shownSelected)
                .arg(comboSelected);
        const QModelIndexList selectedRows = lijst()->selectionModel()->selectedRows();
        const int listSelected = selectedRows.isEmpty() ? -1 : selectedRows.first().row();
        if (selectedRows.size() > 1 || listSelected != list_.selected)
            return QStringLiteral("%1 selection %2, expected %3")
                .arg(listSideDesign.list)
                .arg(listSelected)
                .arg(list_.selected);
        const std::pair<const char*, QString> texts[] = {{comboSideDesign.result, combo_.result},
                                                         {comboSideDesign.input, combo_.input},
                                                         {listSideDesign.result, list_.result},
                                                         {listSideDesign.input, list_.input}};
        for (const auto& [name, expected] : texts) {
            const QString actual = find<QLineEdit>(name)->text();
            if (actual != expected)
                return QStringLiteral("%1 reads \"%2\", expected \"%3\"")
                    .arg(QString::fromLatin1(name), actual, expected);
        }
        return {};
    }

private slots:
    void randomEventsKeepEveryPromise()
    {
        bool seedGiven = false;
        const quint32 seed =
            qEnvironmentVariableIsSet("PELMORA_MONKEY_SEED")
                ? (seedGiven = true, qEnvironmentVariable("PELMORA_MONKEY_SEED").toUInt())
                : QRandomGenerator::system()->generate();
        const int events = qEnvironmentVariableIsSet("PELMORA_MONKEY_EVENTS")
                               ? qEnvironmentVariableIntValue("PELMORA_MONKEY_EVENTS")
                               : 5000;
        qInfo("monkey seed %u (%s), %d events", seed, seedGiven ? "given" : "random", events);

        form_ = std::make_unique<MainWindow>(system_.parts());
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        combo_.start(comboSideDesign);
        combo_.editText =
            QString::fromUtf8(designRow(pelmora::app::controlTable, comboSideDesign.list).caption);
        list_.start(listSideDesign);

        QRandomGenerator random(seed);
        for (int number = 1; number <= events; ++number) {
            step(random);
            if (QTest::currentTestFailed()) {
                qWarning(
                    "monkey seed %u failed at step %d, after:\n  %s", seed, number,
                    qPrintable(log_.mid(std::max<qsizetype>(0, log_.size() - 8)).join("\n  ")));
                return;
            }
            const QString problem = mismatch();
            if (!problem.isEmpty()) {
                const QStringList recent = log_.mid(std::max<qsizetype>(0, log_.size() - 8));
                QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3\nlast steps:\n  %4\n"
                                                "repeat with PELMORA_MONKEY_SEED=%1 "
                                                "PELMORA_MONKEY_EVENTS=%2")
                                     .arg(seed)
                                     .arg(number)
                                     .arg(problem, recent.join("\n  "))));
            }
        }
        form_.reset();
    }
};

QTEST_MAIN(MonkeyTest)
#include "MonkeyTest.moc"
