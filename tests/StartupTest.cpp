#include "CommandLine.h"
#include "DisplayCheck.h"

#include <QtTest>

using pelmora::app::DisplayEnvironment;
using pelmora::app::missingDisplay;
using pelmora::app::readCommandLine;

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithNoArgument() { QVERIFY(!readCommandLine({QStringLiteral("pelmora")})); }

    void answersWithoutStarting_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");

        QTest::newRow("--version")
            << QStringList{"--version"} << "pelmora " PELMORA_EXPECTED_VERSION "\n";
        QTest::newRow("-v") << QStringList{"-v"} << "pelmora " PELMORA_EXPECTED_VERSION "\n";
        QTest::newRow("version twice")
            << QStringList{"-v", "--version"} << "pelmora " PELMORA_EXPECTED_VERSION "\n";
        QTest::newRow("--help") << QStringList{"--help"} << "Usage:";
        QTest::newRow("-h") << QStringList{"-h"} << "Usage:";
        QTest::newRow("help before version") << QStringList{"--version", "--help"} << "Usage:";
    }

    void answersWithoutStarting()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        arguments.prepend(QStringLiteral("pelmora"));

        const auto exit = readCommandLine(arguments);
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
        QVERIFY(!help.contains(QLatin1String("--help-all")));
    }

    void rejectsAnyOtherArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");

        const QString hint = QStringLiteral(" Try 'pelmora --help'.\n");
        QTest::newRow("unknown long option")
            << QStringList{"--bogus"} << "pelmora: Unknown option 'bogus'." + hint;
        QTest::newRow("option with a value")
            << QStringList{"--version=2"} << "pelmora: Unexpected value after '--version'." + hint;
        QTest::newRow("unknown dash word")
            << QStringList{"-xy"} << "pelmora: Unknown option 'xy'." + hint;
        QTest::newRow("file name")
            << QStringList{"notes.txt"} << "pelmora: Unexpected argument 'notes.txt'." + hint;
        QTest::newRow("file name after --version")
            << QStringList{"--version", "notes.txt"}
            << "pelmora: Unexpected argument 'notes.txt'." + hint;
        QTest::newRow("after --") << QStringList{"--", "--help"}
                                  << "pelmora: Unexpected argument '--help'." + hint;
        QTest::newRow("empty argument")
            << QStringList{""} << "pelmora: Unexpected argument ''." + hint;
        QTest::newRow("Qt's own option") << QStringList{"-platform", "offscreen"}
                                         << "pelmora: Unknown option 'platform'." + hint;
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
        QCOMPARE(exit->exitCode, 2);
        QCOMPARE(exit->standardOutput, QString());
        QCOMPARE(exit->standardError, error);
        QCOMPARE(exit->standardError.count(QLatin1Char('\n')), 1);
    }

    void display_data()
    {
        QTest::addColumn<QString>("defaultPlatform");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("problem");
        // Only ":0" and ":1" have an X11 server answering.

        const QString none =
            QStringLiteral("no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set");
        const QString noX11 = QStringLiteral("no display to open: DISPLAY is not set");
        const QString noWayland = QStringLiteral("no display to open: WAYLAND_DISPLAY is not set");

        QTest::newRow("nothing set") << "xcb"
                                     << ""
                                     << ""
                                     << ""
                                     << "" << none;
        QTest::newRow("X11 display") << "xcb"
                                     << ""
                                     << ":0"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("Wayland display") << "xcb"
                                         << ""
                                         << ""
                                         << "wayland-0"
                                         << ""
                                         << "";
        QTest::newRow("Wayland session") << "xcb"
                                         << ""
                                         << ""
                                         << ""
                                         << "wayland"
                                         << "";
        QTest::newRow("X11 session, no display") << "xcb"
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "x11" << none;
        QTest::newRow("xcb asked, no DISPLAY") << "xcb"
                                               << "xcb"
                                               << ""
                                               << "wayland-0"
                                               << "" << noX11;
        QTest::newRow("xcb asked with options") << "xcb"
                                                << "xcb:nograb"
                                                << ":1"
                                                << ""
                                                << ""
                                                << "";
        QTest::newRow("wayland asked, no socket") << "xcb"
                                                  << "wayland"
                                                  << ":0"
                                                  << ""
                                                  << "" << noWayland;
        QTest::newRow("wayland-egl asked") << "xcb"
                                           << "wayland-egl"
                                           << ""
                                           << "w"
                                           << ""
                                           << "";
        QTest::newRow("list, none open") << "xcb"
                                         << "wayland;xcb"
                                         << ""
                                         << ""
                                         << "" << none;
        QTest::newRow("list, second opens") << "xcb"
                                            << "wayland;xcb"
                                            << ":0"
                                            << ""
                                            << ""
                                            << "";
        QTest::newRow("offscreen") << "xcb"
                                   << "offscreen"
                                   << ""
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("xcb, then offscreen") << "xcb"
                                             << "xcb;offscreen"
                                             << ""
                                             << ""
                                             << ""
                                             << "";
        QTest::newRow("unknown platform is Qt's to judge") << "xcb"
                                                           << "bogus"
                                                           << ""
                                                           << ""
                                                           << ""
                                                           << "";
        QTest::newRow("only separators") << "xcb"
                                         << ";;"
                                         << ":0"
                                         << ""
                                         << ""
                                         << "QT_QPA_PLATFORM names no platform";
        QTest::newRow("no X11 server at DISPLAY")
            << "xcb"
            << ""
            << ":9"
            << ""
            << ""
            << "no display to open: no X11 server answers at DISPLAY ':9'";
        QTest::newRow("xcb asked, no X11 server")
            << "xcb"
            << "xcb"
            << ":9"
            << "wayland-0"
            << ""
            << "no display to open: no X11 server answers at DISPLAY ':9'";
        QTest::newRow("no X11 server, Wayland display") << "xcb"
                                                        << ""
                                                        << ":9"
                                                        << "wayland-0"
                                                        << ""
                                                        << "";
        QTest::newRow("Windows") << "windows"
                                 << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "";
    }

    void display()
    {
        QFETCH(QString, defaultPlatform);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, sessionType);
        QFETCH(QString, problem);

        const auto x11Answers = [](const QString& name) { return name == ":0" || name == ":1"; };
        const auto found = missingDisplay(
            {defaultPlatform, platform, display, waylandDisplay, sessionType, x11Answers});
        QCOMPARE(found.value_or(QString()), problem);
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "StartupTest.moc"
