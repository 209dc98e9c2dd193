#include "AboutDesign.h"
#include "AboutWindow.h"
#include "ChildWidget.h"
#include "ControlTable.h"
#include "DesignRow.h"
#include "DrawnLine.h"
#include "MainWindow.h"
#include "MenuDriving.h"
#include "OnScale.h"
#include "SideDesign.h"
#include "StartedProgram.h"
#include "TestSystem.h"
#include "Twips.h"

#include <BuildInfo.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using pelmora::about::aboutControlTable;
using pelmora::about::aboutEtchedRule;
using pelmora::about::aboutHeight;
using pelmora::about::aboutLeft;
using pelmora::about::aboutNames;
using pelmora::about::aboutTop;
using pelmora::about::aboutWidth;
using pelmora::about::AboutWindow;
using pelmora::app::MainWindow;
using pelmora::platform::ControlRow;
using pelmora::platform::fontScaledPixels;
using pelmora::platform::LineRow;
using pelmora::platform::twipsPoint;

Q_DECLARE_METATYPE(const ControlRow*)

class AboutTest : public QObject {
    Q_OBJECT

private:
    // Declared before form_, which is built from its parts, so that form_ is also destroyed first
    // when the test object goes.
    std::unique_ptr<TestSystem> system_;
    std::unique_ptr<MainWindow> form_;

    void startProgram(std::unique_ptr<TestSystem> system)
    {
        // The old window has to go before the system it was built on is replaced. This matters
        // when a test calls startProgram() again after init() has already done so.
        form_.reset();
        system_ = std::move(system);
        form_ = std::make_unique<MainWindow>(system_->parts());
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    AboutWindow* openAbout()
    {
        clickMenuBarItem(form_.get(), QString::fromUtf8(pelmora::app::aboutItem.caption));
        auto* about = form_->findChild<AboutWindow*>();
        if (!about)
            return nullptr;
        // With no window manager, let the menu bar settle, then give the new
        // window the focus as a window manager would.
        QTest::qWait(20);
        if (!about->isActiveWindow())
            about->activateWindow();
        if (!QTest::qWaitForWindowActive(about))
            qWarning("the About window did not become active");
        return about;
    }

    // In the system's own notation: Qt gives C:/... on Windows, where only
    // C:\... is an absolute path to start a program from.
    static std::filesystem::path nativePath(const QTemporaryDir& folder)
    {
        return std::filesystem::path(QDir::toNativeSeparators(folder.path()).toStdWString());
    }

    // An export whose "PATH" value names the tool, its backslashes escaped.
    static void writeToolExport(const std::filesystem::path& exportFile,
                                const std::filesystem::path& tool)
    {
        // A backslash is the escape character in the export format, so each one is doubled: C:\a
        // becomes C:\\a.
        std::string path;
        for (const char c : tool.string())
            path += c == '\\' ? std::string(2, c) : std::string(1, c);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk when the function returns.
        std::ofstream(exportFile)
            << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
            << "\"PATH\"=\"" << path << "\"\n";
    }

    static QString labelText(AboutWindow* about, const QString& name)
    {
        return childWidget<QLabel>(*about, name)->text();
    }

    enum class Press { altS, click };

    // Presses "System Info..." with Alt+S or a click and, for each message box
    // that comes up within a second, notes its caption, text, buttons, owner and
    // modality before clicking its first button.
    static QStringList systemInfoMessage(AboutWindow* about, Press press = Press::altS)
    {
        // The mnemonic presses the button and releases it a moment later.
        if (press == Press::click)
            return systemInfoMessage(about, [about] {
                QTest::mouseClick(childWidget<QPushButton>(*about, aboutNames.systemInfo),
                                  Qt::LeftButton);
            });
        return systemInfoMessage(about,
                                 [about] { QTest::keyClick(about, Qt::Key_S, Qt::AltModifier); });
    }

    // Does the work for both kinds of press and for any other given as a function. The list is
    // empty when no box came up; otherwise each box with a single button adds five entries, in the
    // order caption, text, button, owner, modality, so value(1) is the first box's text.
    static QStringList systemInfoMessage(AboutWindow* about, const std::function<void()>& press)
    {
        QStringList seen;
        QTimer poll;
        int polls = 0;
        connect(&poll, &QTimer::timeout, [&] {
            // The poll always runs its full course, even after a box was closed, so that a second
            // box would be noted too: 50 ticks of 20 ms make one second. The last tick still looks
            // for a box after stopping the timer.
            if (++polls == 50)
                poll.stop();
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen << box->windowTitle() << box->text();
            for (QAbstractButton* button : box->buttons())
                seen << button->text();
            seen << (box->parentWidget() == about ? "over the About window" : "elsewhere")
                 << (box->windowModality() == Qt::ApplicationModal ? "modal" : "not modal");
            // Comes last because the click closes the box, whose properties have to be read before
            // that.
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        });
        // With no window manager nobody hands the focus back after a message box.
        if (!about->isActiveWindow())
            about->activateWindow();
        if (!QTest::qWaitForWindowActive(about))
            return seen;
        // The timer must be running before the press: a modal box keeps press() from returning
        // until it is closed, and only the timer, firing in the box's own event loop, closes it.
        poll.start(20);
        press();
        // After Alt+S the press may return before the button is released, so the wait is for the
        // end of the poll and not for press(). Five seconds leave ample room for the one second it
        // takes.
        if (!QTest::qWaitFor([&] { return !poll.isActive(); }, 5000))
            qWarning("a message box stayed open");
        return seen;
    }

private slots:
    void init() { startProgram(std::make_unique<TestSystem>()); }

    void cleanup()
    {
        // The window goes first, as in startProgram(), since it was built on the system's parts.
        form_.reset();
        system_.reset();
    }

    void showsTitleVersionAndTexts()
    {
        AboutWindow* about = openAbout();
        QVERIFY(about);
        const QString title = QString::fromUtf8(pelmora::build::applicationTitle);
        QCOMPARE(about->windowTitle(), "About " + title);
        QCOMPARE(labelText(about, aboutNames.title), title);
        QCOMPARE(labelText(about, aboutNames.version), "Version " PELMORA_EXPECTED_VERSION);
        QCOMPARE(labelText(about, aboutNames.description),
                 "i made this to help beginners understand listbox and comboboxes if you have any "
                 "comment you can mail me " +
                     QString::fromUtf8(pelmora::build::contactAddress) +
                     " i will reply i made this program on 3-04-2002 15 min work ;)");
        const auto caption = [](const char* name) {
            return QString::fromUtf8(designRow(aboutControlTable, name).caption);
        };
        QCOMPARE(labelText(about, aboutNames.disclaimer), caption(aboutNames.disclaimer));
        QCOMPARE(childWidget<QPushButton>(*about, aboutNames.ok)->text(), caption(aboutNames.ok));
        QCOMPARE(childWidget<QPushButton>(*about, aboutNames.systemInfo)->text(),
                 caption(aboutNames.systemInfo));
        for (const char* name : {aboutNames.title, aboutNames.description, aboutNames.disclaimer}) {
            QCOMPARE(childWidget<QLabel>(*about, name)->palette().color(QPalette::WindowText),
                     QColor(Qt::black));
            QVERIFY(childWidget<QLabel>(*about, name)->wordWrap());
        }
    }

    void isAFixedOwnedWindowInItsPlace()
    {
        AboutWindow* about = openAbout();
        QCOMPARE(about->size(), QSize(fontScaledPixels(aboutWidth), fontScaledPixels(aboutHeight)));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        // The designed position counts from the corner of the screen the window is on, which need
        // not be at 0, 0 when there are several screens.
        QCOMPARE(about->pos(),
                 about->screen()->geometry().topLeft() + twipsPoint(aboutLeft, aboutTop));
        // Owned by the main window, so it stays out of the task bar.
        QCOMPARE(about->parentWidget(), form_.get());
        // A widget with a parent is normally drawn inside it; the window type checked next is what
        // makes this one a window of its own despite its owner.
        QVERIFY(about->isWindow());
        QCOMPARE(about->windowType(), Qt::Dialog);
        const Qt::WindowFlags flags = about->windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!about->isModal());
    }

    // On the scale the window's own width sets against the design's.
    void controlsInPlace_data()
    {
        QTest::addColumn<const ControlRow*>("row");
        for (const ControlRow& row : aboutControlTable)
            QTest::newRow(row.name) << &row;
    }

    void controlsInPlace()
    {
        QFETCH(const ControlRow*, row);
        AboutWindow* about = openAbout();
        const double pixelsPerTwip = double(about->width()) / aboutWidth;
        const QString problem =
            offScale(childWidget(*about, row->name)->geometry(), *row, pixelsPerTwip);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Grey over white: each line fills its box, the width growing down from
    // the designed points, in its one colour.
    void etchedRule()
    {
        const auto lines = windowLines(*openAbout(), aboutEtchedRule[0].name);
        QCOMPARE(lines.size(), qsizetype(aboutEtchedRule.size()));
        const QColor colours[] = {QColor(0x80, 0x80, 0x80), QColor(Qt::white)};
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const LineRow& row = aboutEtchedRule[static_cast<std::size_t>(i)];
            QCOMPARE(lines[i]->frameShape(), QFrame::HLine);
            QCOMPARE(lines[i]->geometry(),
                     QRect(twipsPoint(row.fromX, row.fromY), twipsPoint(row.toX, row.toY))
                         .adjusted(0, 0, row.pixels - 1, row.pixels - 1));
            QCOMPARE(lines[i]->lineWidth(), row.pixels);
            QCOMPARE(drawnLineColour(lines[i]), colours[i]);
        }
    }

    void focusStartsOnOkAndTabsToSystemInfo()
    {
        AboutWindow* about = openAbout();
        QVERIFY(QTest::qWaitForWindowActive(about));
        QCOMPARE(QApplication::focusWidget(), childWidget(*about, aboutNames.ok));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), childWidget(*about, aboutNames.systemInfo));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), childWidget(*about, aboutNames.ok));
    }

    void oneWindowOnly()
    {
        AboutWindow* first = openAbout();
        AboutWindow* second = openAbout();
        QCOMPARE(second, first);
        // findChild() returns one match even if there are several, so the comparison above could
        // pass with two windows open; the count rules that out.
        QCOMPARE(form_->findChildren<AboutWindow*>().size(), 1);
    }

    void closes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK clicked") << "click";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Return on the focused OK") << "return on OK";
        QTest::newRow("keypad Enter on the focused OK") << "keypad enter on OK";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close box";
    }

    void closes()
    {
        QFETCH(QString, how);
        QPointer<AboutWindow> about = openAbout();
        QVERIFY(QTest::qWaitForWindowActive(about));
        if (how == "click")
            QTest::mouseClick(childWidget<QPushButton>(*about, aboutNames.ok), Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(about, Qt::Key_Return);
        else if (how == "return on OK")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (how == "keypad enter on OK")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        else if (how == "escape")
            QTest::keyClick(about, Qt::Key_Escape);
        else
            about->close();
        QTRY_VERIFY(!about);
        QVERIFY(form_->isVisible());
    }

    void enterPressesTheFocusedSystemInfoButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    // Once the focus is on "System Info...", Enter presses it and not the default "OK".
    void enterPressesTheFocusedSystemInfoButton()
    {
        QFETCH(int, key);
        AboutWindow* about = openAbout();
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), childWidget(*about, aboutNames.systemInfo));
        const QStringList seen = systemInfoMessage(
            about, [key] { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); });
        QCOMPARE(seen.value(1), "System Information Is Unavailable At This Time");
        QCOMPARE(seen.count("OK"), 1);
        QVERIFY(about->isVisible());
    }

    void reopensFreshlyLoaded()
    {
        QPointer<AboutWindow> first = openAbout();
        const QString caption = first->windowTitle();
        const QString version = labelText(first, aboutNames.version);
        QTest::mouseClick(childWidget<QPushButton>(*first, aboutNames.ok), Qt::LeftButton);
        QTRY_VERIFY(!first);
        AboutWindow* second = openAbout();
        QVERIFY(second);
        QCOMPARE(second->windowTitle(), caption);
        QCOMPARE(labelText(second, aboutNames.version), version);
        QCOMPARE(labelText(second, aboutNames.title),
                 QString::fromUtf8(pelmora::build::applicationTitle));
    }

    void mainWindowStaysUsable()
    {
        openAbout();
        using pelmora::app::comboSideDesign;
        QTest::mouseClick(childWidget<QPushButton>(*form_, comboSideDesign.check), Qt::LeftButton);
        QCOMPARE(childWidget<QLineEdit>(*form_, comboSideDesign.result)->text(),
                 "you have selected list that is wrong");
        QVERIFY(form_->findChild<AboutWindow*>()->isVisible());
    }

    void withoutAnExportTheMessageComesOnce()
    {
        AboutWindow* about = openAbout();
        const QString title = QString::fromUtf8(pelmora::build::applicationTitle);
        // Comparing the whole list also proves that there was only one box, as a second would have
        // added five more entries.
        QCOMPARE(systemInfoMessage(about),
                 QStringList({title, "System Information Is Unavailable At This Time", "OK",
                              "over the About window", "modal"}));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(about->isVisible());
        // The next click searches again and says so again.
        QCOMPARE(systemInfoMessage(about).value(1),
                 "System Information Is Unavailable At This Time");
    }

    void withAnExportTheToolStarts()
    {
        QTemporaryDir folder;
        const std::filesystem::path tool = nativePath(folder) / "system tools" / "msinfo helper";
        std::filesystem::create_directories(tool.parent_path());
        std::filesystem::copy_file(PELMORA_MARKER_HELPER, tool);
        const std::filesystem::path exportFile = tool.parent_path() / "hklm.reg";
        writeToolExport(exportFile, tool);
        startProgram(std::make_unique<TestSystem>(exportFile));

        AboutWindow* about = openAbout();
        QTest::mouseClick(childWidget<QPushButton>(*about, aboutNames.systemInfo), Qt::LeftButton);
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(tool.string() + ".ran"), 10000);
        QVERIFY(about->isVisible());
    }

    void anExportWrittenOrRemovedCountsAtTheNextClick()
    {
        QTemporaryDir folder;
        const std::filesystem::path tool = nativePath(folder) / "msinfo helper";
        std::filesystem::copy_file(PELMORA_MARKER_HELPER, tool);
        const std::filesystem::path marker = tool.string() + ".ran";
        const std::filesystem::path exportFile = tool.parent_path() / "hklm.reg";
        startProgram(std::make_unique<TestSystem>(exportFile));
        AboutWindow* about = openAbout();
        const QString unavailable = "System Information Is Unavailable At This Time";
        QCOMPARE(systemInfoMessage(about, Press::click).value(1), unavailable);

        // Written while the program runs: the next click finds it.
        writeToolExport(exportFile, tool);
        QCOMPARE(systemInfoMessage(about, Press::click), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(marker), 10000);

        // Removed after that: the next click says so again, and nothing starts.
        std::filesystem::remove(exportFile);
        std::filesystem::remove(marker);
        QCOMPARE(systemInfoMessage(about, Press::click).value(1), unavailable);
        QVERIFY(!pelmora::check::wasStarted(tool));
        QVERIFY(about->isVisible());
    }

    void exitClosesBoth()
    {
        QPointer<AboutWindow> about = openAbout();
        QVERIFY(programEnds([this] { clickFileExit(form_.get()); }));
        // Destroying the main window must take the About window it owns with it. The reset in
        // cleanup() then finds nothing left to do.
        form_.reset();
        QVERIFY(!about);
    }
};

// The test class is declared in this source file and not in a header, so the moc code for its
// Q_OBJECT has to be included below.
QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
