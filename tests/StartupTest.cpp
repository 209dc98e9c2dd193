#include "CommandLine.h"
#include "PreferredPlatform.h"
#include "StartFailure.h"
#include "WindowSystemStart.h"

#include <QLoggingCategory>
#include <QtTest>

using pelmora::app::preferredPlatform;
using pelmora::app::readCommandLine;
using pelmora::app::SessionEnvironment;
using pelmora::app::startFailureLine;
using pelmora::app::StartMessage;

// Lets the test table store a StartMessage list in a column and QFETCH take it out again.
Q_DECLARE_METATYPE(StartMessage)

namespace {
// A category other than the default one, so the test can tell whether a held message keeps its
// category.
Q_LOGGING_CATEGORY(lcTest, "pelmora.test")
}

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // An empty result means there is nothing to answer and the program should go on starting.
    void startsWithNoArgument() { QVERIFY(!readCommandLine({QStringLiteral("pelmora")})); }

    void answersWithoutStarting_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Holds how the output begins, not the whole of it: the help rows give just its first
        // word.
        QTest::addColumn<QString>("output");

        QTest::newRow("--version")
            << QStringList{"--version"} << "pelmora " PELMORA_EXPECTED_VERSION "\n";
        QTest::newRow("-v") << QStringList{"-v"} << "pelmora " PELMORA_EXPECTED_VERSION "\n";
        // Repeating an option is no error, and the version is printed as for one.
        QTest::newRow("version twice")
            << QStringList{"-v", "--version"} << "pelmora " PELMORA_EXPECTED_VERSION "\n";
        QTest::newRow("--help") << QStringList{"--help"} << "Usage:";
        QTest::newRow("-h") << QStringList{"-h"} << "Usage:";
        // Help wins even though --version stands first on the command line.
        QTest::newRow("help before version") << QStringList{"--version", "--help"} << "Usage:";
    }

    void answersWithoutStarting()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        // The program's own name comes first, as in argv; the rows leave it out.
        arguments.prepend(QStringLiteral("pelmora"));

        const auto exit = readCommandLine(arguments);
        // Has to pass before the result is dereferenced below; on failure QVERIFY leaves the slot.
        QVERIFY(exit);
        QCOMPARE(exit->exitCode, 0);
        QVERIFY2(exit->standardOutput.startsWith(output), qPrintable(exit->standardOutput));
        QCOMPARE(exit->standardError, QString());
    }

    void helpNamesEveryOption()
    {
        const QString help = readCommandLine({"pelmora", "--help"})->standardOutput;
        for (const char* option : {"-h, --help", "-v, --version"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        // Qt's parser adds --help-all along with its standard help option, so this fails if that
        // option is offered here.
        QVERIFY(!help.contains(QLatin1String("--help-all")));
    }

    void rejectsAnyOtherArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");

        // Ends each expected error, and carries its one line break.
        const QString hint = QStringLiteral(" Try 'pelmora --help'.\n");
        QTest::newRow("unknown long option")
            << QStringList{"--bogus"} << "pelmora: Unknown option 'bogus'." + hint;
        QTest::newRow("option with a value")
            << QStringList{"--version=2"} << "pelmora: Unexpected value after '--version'." + hint;
        // The letters are reported together as 'xy', not taken as the two short options x and y.
        QTest::newRow("unknown dash word")
            << QStringList{"-xy"} << "pelmora: Unknown option 'xy'." + hint;
        QTest::newRow("file name")
            << QStringList{"notes.txt"} << "pelmora: Unexpected argument 'notes.txt'." + hint;
        // A valid option does not excuse a stray argument: the error is given instead of the
        // version.
        QTest::newRow("file name after --version")
            << QStringList{"--version", "notes.txt"}
            << "pelmora: Unexpected argument 'notes.txt'." + hint;
        // After a bare -- everything is positional, so --help is refused as an argument instead of
        // being answered.
        QTest::newRow("after --") << QStringList{"--", "--help"}
                                  << "pelmora: Unexpected argument '--help'." + hint;
        QTest::newRow("empty argument")
            << QStringList{""} << "pelmora: Unexpected argument ''." + hint;
        // Options that Qt would take for itself are refused too. Only the first problem is
        // reported; offscreen is not mentioned.
        QTest::newRow("Qt's own option") << QStringList{"-platform", "offscreen"}
                                         << "pelmora: Unknown option 'platform'." + hint;
        // The line break comes out as the four characters \x0a, which keeps the message on one
        // line.
        QTest::newRow("line break kept on one line")
            << QStringList{"two\nlines"} << "pelmora: Unexpected argument 'two\\x0alines'." + hint;
    }

    void rejectsAnyOtherArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        arguments.prepend(QStringLiteral("pelmora"));

        const auto exit = readCommandLine(arguments);
        QVERIFY(exit);
        // Wrong usage exits with 2 and writes to standard error alone, while an answered request
        // exits with 0 and writes to standard output alone.
        QCOMPARE(exit->exitCode, 2);
        QCOMPARE(exit->standardOutput, QString());
        QCOMPARE(exit->standardError, error);
        QCOMPARE(exit->standardError.count(QLatin1Char('\n')), 1);
    }

    void startFailure_data()
    {
        // Messages logged before the fatal one, in the order they came; the fatal text has its own
        // column.
        QTest::addColumn<QList<StartMessage>>("earlier");
        QTest::addColumn<QString>("fatal");
        QTest::addColumn<QString>("reason");

        // As Qt 6.4 gives them.
        const QString noPlugin = QStringLiteral(
            "This application failed to start because no Qt platform plugin could be "
            "initialized. Reinstalling the application may fix this problem.\n\nAvailable "
            "platform plugins are: minimal, offscreen, xcb, wayland.\n");
        const StartMessage noX11{QtWarningMsg, "qt.qpa.xcb", "could not connect to display :9999"};
        // Ends in a space because the display name is empty. The expected reason below has lost
        // that space.
        const StartMessage noX11Name{QtWarningMsg, "qt.qpa.xcb", "could not connect to display "};
        // Logged as information, and not repeated as a reason in the rows below. A warning of the
        // same category is, as the missing plugin row shows.
        const StartMessage xcbNotLoaded{
            QtInfoMsg, "qt.qpa.plugin",
            "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."};
        // A critical message in the default category counts as a reason, while the default
        // category warning further down does not.
        const StartMessage noCompositor{QtCriticalMsg, "default",
                                        "Failed to create wl_display (No such file or directory)"};
        const StartMessage waylandNotLoaded{
            QtInfoMsg, "qt.qpa.plugin",
            "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found."};
        const StartMessage runtimeDirectory{
            QtWarningMsg, "default",
            "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'"};

        QTest::newRow("X11 display that does not answer")
            << QList<StartMessage>{noX11, xcbNotLoaded} << noPlugin
            << "could not connect to display :9999";
        QTest::newRow("no X11 display named") << QList<StartMessage>{noX11Name, xcbNotLoaded}
                                              << noPlugin << "could not connect to display";
        QTest::newRow("Wayland name with no compositor")
            << QList<StartMessage>{noCompositor, waylandNotLoaded} << noPlugin
            << "Failed to create wl_display (No such file or directory)";
        // Two reasons are joined with a semicolon in the order they were logged, and the fatal
        // text is dropped because there are reasons.
        QTest::newRow("Wayland, then X11")
            << QList<StartMessage>{noCompositor, waylandNotLoaded, noX11, xcbNotLoaded} << noPlugin
            << "Failed to create wl_display (No such file or directory); could not connect to "
               "display :9999";
        QTest::newRow("missing plugin")
            << QList<StartMessage>{{QtWarningMsg, "qt.qpa.plugin",
                                    "Could not find the Qt platform plugin \"nosuch\" in \"\""}}
            << noPlugin << "Could not find the Qt platform plugin \"nosuch\" in \"\"";
        QTest::newRow("other warnings left out")
            << QList<StartMessage>{runtimeDirectory, noX11, xcbNotLoaded} << noPlugin
            << "could not connect to display :9999";
        QTest::newRow("a reason given twice, said once")
            << QList<StartMessage>{noX11, noX11} << noPlugin
            << "could not connect to display :9999";
        // Here a line break turns into a space, unlike the escape used for command line arguments.
        QTest::newRow("a line break in a reason")
            << QList<StartMessage>{{QtWarningMsg, "qt.qpa.xcb",
                                    "could not connect to display :9\n9"}}
            << noPlugin << "could not connect to display :9 9";
        // With no usable earlier message the fatal text itself becomes the reason.
        QTest::newRow("the plugin fails in its own words")
            << QList<StartMessage>{runtimeDirectory} << "Could not find DRM device!"
            << "Could not find DRM device!";
        // The two line breaks before "Available" shrink to one space and the one at the end goes.
        QTest::newRow("no reason but Qt's own, on one line")
            << QList<StartMessage>{xcbNotLoaded} << noPlugin
            << "This application failed to start because no Qt platform plugin could be "
               "initialized. Reinstalling the application may fix this problem. Available "
               "platform plugins are: minimal, offscreen, xcb, wayland.";
    }

    void startFailure()
    {
        QFETCH(QList<StartMessage>, earlier);
        QFETCH(QString, fatal);
        QFETCH(QString, reason);

        QCOMPARE(startFailureLine(QStringLiteral("pelmora"), earlier, fatal),
                 "pelmora: cannot start the window system: " + reason + "\n");
    }

    // Nothing is said while the window system starts; afterwards every
    // message goes on to the handler before, in order, with its category.
    void passesHeldMessagesOnAfterTheStart()
    {
        // Static because a message handler is a plain function pointer, so the lambda cannot
        // capture a local list. Cleared since a static outlives the call.
        static QStringList received;
        received.clear();
        // Must be installed before WindowSystemStart is created, as that is the handler the held
        // messages have to reach.
        const QtMessageHandler before = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                received.append(QStringLiteral("%1 %2 %3")
                                    .arg(type)
                                    .arg(QString::fromUtf8(context.category), text));
            });
        {
            // The inner block sets the length of the start: messages are held while this object
            // lives and passed on when it is destroyed.
            const pelmora::app::WindowSystemStart start(QStringLiteral("pelmora"));
            qWarning("first");
            qCCritical(lcTest) << "second";
            QVERIFY(received.isEmpty());
        }
        // Sent after the block, so it must arrive directly, and behind the two held ones.
        qInfo("after");
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the test's handler installed.
        qInstallMessageHandler(before);
        QCOMPARE(received, (QStringList{QStringLiteral("%1 default first").arg(QtWarningMsg),
                                        QStringLiteral("%1 pelmora.test second").arg(QtCriticalMsg),
                                        QStringLiteral("%1 default after").arg(QtInfoMsg)}));
    }

    void platform_data()
    {
        QTest::addColumn<QByteArray>("qtPlatform");
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QByteArray>("platform");
        const QByteArray x11First("xcb;wayland");
        QTest::newRow("GNOME on Wayland")
            << QByteArray() << QByteArray("GNOME") << QByteArray("wayland-0") << QByteArray(":0")
            << QByteArray("wayland") << x11First;
        QTest::newRow("Ubuntu's GNOME")
            << QByteArray() << QByteArray("ubuntu:GNOME") << QByteArray("wayland-0")
            << QByteArray(":0") << QByteArray("wayland") << x11First;
        QTest::newRow("GNOME's session type alone")
            << QByteArray() << QByteArray("GNOME") << QByteArray() << QByteArray(":0")
            << QByteArray("wayland") << x11First;
        QTest::newRow("the user's choice")
            << QByteArray("wayland") << QByteArray("GNOME") << QByteArray("wayland-0")
            << QByteArray(":0") << QByteArray("wayland") << QByteArray();
        QTest::newRow("GNOME without XWayland")
            << QByteArray() << QByteArray("GNOME") << QByteArray("wayland-0") << QByteArray()
            << QByteArray("wayland") << QByteArray();
        QTest::newRow("GNOME on X11") << QByteArray() << QByteArray("GNOME") << QByteArray()
                                      << QByteArray(":0") << QByteArray("x11") << QByteArray();
        QTest::newRow("Plasma draws title bars")
            << QByteArray() << QByteArray("KDE") << QByteArray("wayland-0") << QByteArray(":0")
            << QByteArray("wayland") << QByteArray();
        QTest::newRow("sway draws title bars")
            << QByteArray() << QByteArray("sway") << QByteArray("wayland-1") << QByteArray(":0")
            << QByteArray("wayland") << QByteArray();
        QTest::newRow("a desktop named like GNOME")
            << QByteArray() << QByteArray("GNOME-Flashback-ish") << QByteArray("wayland-0")
            << QByteArray(":0") << QByteArray("wayland") << QByteArray();
    }

    void platform()
    {
        QFETCH(QByteArray, qtPlatform);
        QFETCH(QByteArray, desktop);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, x11);
        QFETCH(QByteArray, session);
        QFETCH(QByteArray, platform);
        QCOMPARE(preferredPlatform(SessionEnvironment{qtPlatform, desktop, wayland, x11, session}),
                 platform);
    }

    // Held or not, a message reads the same in Qt's own format, whose
    // category prefix a context without a category (as the Wayland plugin's
    // "Failed to create wl_display" has) leaves out.
    void heldMessagesReadAsTheyCame_data()
    {
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<bool>("hasCategory");
        QTest::newRow("no category") << QByteArray() << false;
        QTest::newRow("default") << QByteArray("default") << true;
        QTest::newRow("qt.qpa.wayland") << QByteArray("qt.qpa.wayland") << true;
    }

    void heldMessagesReadAsTheyCame()
    {
        QFETCH(QByteArray, category);
        QFETCH(bool, hasCategory);
        static QStringList received;
        received.clear();
        const QtMessageHandler before = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                received.append(qFormatLogMessage(type, context, text));
            });
        // Qt's default pattern.
        qSetMessagePattern(QStringLiteral("%{if-category}%{category}: %{endif}%{message}"));
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         hasCategory ? category.constData() : nullptr);
        qt_message_output(QtWarningMsg, context, QStringLiteral("Failed to create wl_display"));
        {
            const pelmora::app::WindowSystemStart start(QStringLiteral("pelmora"));
            qt_message_output(QtWarningMsg, context, QStringLiteral("Failed to create wl_display"));
        }
        qInstallMessageHandler(before);
        QCOMPARE(received.size(), 2);
        QCOMPARE(received.at(1), received.at(0));
        QVERIFY2(!received.at(1).startsWith(QLatin1String(": ")), qPrintable(received.at(1)));
    }
};

// Creates no GUI application, so the tests need no display or platform plugin of their own.
QTEST_GUILESS_MAIN(StartupTest)
#include "StartupTest.moc"
