/*
 * Runs the system information launcher against a registry export written by the test, with fakes
 * for file lookup, process start and message box. The fakes and the counting registry record what
 * they are asked, so a row can pin the whole path: which keys are opened, which file is looked up,
 * what is started and whether the user gets the message. The launcher uses the path value if there
 * is one and otherwise looks for the tool in the folder value. The helpers it depends on, the
 * absolute path rule, the NUL check and the decoding of registry values, have tables of their own
 * below.
 */
#include "SysInfoLauncher.h"
#include "AbsolutePath.h"
#include "CountingRegistry.h"
#include "ExportRegistry.h"
#include "FileLookup.h"
#include "KeyValueReader.h"
#include "MessageDialog.h"
#include "ProcessStarter.h"
#include "RegistryText.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <set>
#include <stdexcept>

using namespace pelmora;

namespace {

// The real export registry over an export of the test's own, counted.
struct ExportFixture {
    // The file is written while exported is being initialised, so the folder must already exist:
    // members are built in declaration order, which puts folder first and the counting wrapper
    // last. Destruction runs the other way, removing the folder after both registries are gone.
    explicit ExportFixture(const std::string& text)
        : exported(written(folder, text))
    {
    }

    static std::filesystem::path written(const QTemporaryDir& folder, const std::string& text)
    {
        const std::filesystem::path file = folder.filePath("hklm.reg").toStdString();
        // The unnamed stream is destroyed at the end of this statement, so the text is on disk
        // before the registry reads it. Binary mode keeps the line ends as given.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    QStringList keysAsked() const
    {
        // Converted to Qt strings so that a failed QCOMPARE prints both lists.
        QStringList paths;
        for (const std::string& path : registry.keysAsked())
            paths.append(QString::fromStdString(path));
        return paths;
    }

    QTemporaryDir folder;
    platform::ExportRegistry exported;
    check::CountingRegistry registry{exported};
};

// Answers from the set of present files. Each question is recorded before a possible throw, so a
// lookup that fails still shows in the list.
class FakeFiles final : public platform::FileLookup {
public:
    std::set<std::string> present;
    bool throws = false;
    // Mutable because the interface makes the lookup const.
    mutable QStringList asked;

    bool isRegularFile(const std::string& path) const override
    {
        asked.append(QString::fromStdString(path));
        if (throws)
            throw std::runtime_error("lookup failed");
        return present.count(path) == 1;
    }
};

// Starts nothing. A path in programs gives an empty error code, meaning success; another path
// reports that there is no such file.
class FakeStarter final : public platform::ProcessStarter {
public:
    std::set<std::string> programs;
    bool throws = false;
    QStringList tried;

    std::error_code start(const std::string& path) override
    {
        tried.append(QString::fromStdString(path));
        // An exception is a different failure from a returned error code, and the launcher has to
        // cope with both.
        if (throws)
            throw std::bad_alloc();
        return programs.count(path) == 1
                   ? std::error_code()
                   : std::make_error_code(std::errc::no_such_file_or_directory);
    }
};

// Keeps the texts in order, so a test can count messages as well as read them.
class FakeMessages final : public platform::MessageDialog {
public:
    QStringList shown;
    void show(const std::string& text) override { shown.append(QString::fromStdString(text)); }
};

// Written without the root key, as the counting registry reports them; exportWith() adds the root.
const QString pathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const QString folderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// A text with NULs in it: the whole literal but its own terminating zero.
template <std::size_t size> QByteArray withNuls(const char (&text)[size])
{
    // The array size counts the terminating zero: "a\0x" is an array of four and gives three
    // bytes. Building from the pointer alone would stop at the first NUL.
    return QByteArray(text, size - 1);
}

// A string value as the registry editor writes one it cannot quote: its
// UTF-16LE bytes, a terminating zero after them.
QString hexString(const QByteArray& ascii)
{
    // "ab" becomes hex(1):61,00,62,00,00,00. The high byte is written as a fixed 00, so the text
    // must be ASCII.
    QStringList bytes;
    for (const char c : ascii + QByteArray(1, '\0'))
        bytes << QString::asprintf("%02x", static_cast<unsigned char>(c)) << "00";
    return "hex(1):" + bytes.join(',');
}

std::string exportWith(const QString& pathValue, const QString& folderValue)
{
    // The values go in as registry file syntax, already quoted and with doubled backslashes. An
    // empty argument leaves out the key altogether, whereas a pair of quotes writes a value that
    // exists and is empty.
    std::string text = "Windows Registry Editor Version 5.00\n";
    if (!pathValue.isEmpty())
        text += "[HKEY_LOCAL_MACHINE\\" + pathKey.toStdString() +
                "]\n\"PATH\"=" + pathValue.toStdString() + "\n";
    if (!folderValue.isEmpty())
        text += "[HKEY_LOCAL_MACHINE\\" + folderKey.toStdString() +
                "]\n\"MSINFO\"=" + folderValue.toStdString() + "\n";
    return text;
}

} // namespace

class SysInfoLauncherTest : public QObject {
    Q_OBJECT

private slots:
    void launcher_data()
    {
        QTest::addColumn<QString>("pathValue");   // data of "PATH", or empty for no such value
        QTest::addColumn<QString>("folderValue"); // data of "MSINFO", or empty for no such value
        // Files that the lookup will find; programs lists the paths that will start. The last four
        // columns are what the launcher is expected to do with them.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("programs");
        // Registry keys in the order they are opened. The folder key appears only in rows without
        // a path value.
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("tried");
        QTest::addColumn<int>("messages");

        const QString tool = "C:\\Windows\\msinfo32.exe";
        const QString inFolder = "C:\\Tools\\MSINFO32.EXE";
        QTest::newRow("path names a program")
            << R"("C:\\Windows\\msinfo32.exe")"
            << R"("C:\\Tools")" << QStringList{} << QStringList{tool} << QStringList{pathKey}
            << QStringList{} << QStringList{tool} << 0;
        // The tool in the folder exists and would start, yet the folder key is not opened: a path
        // value that fails is not replaced by the other one.
        QTest::newRow("path names no program")
            << R"("C:\\Nowhere\\x.exe")"
            << R"("C:\\Tools")" << QStringList{inFolder} << QStringList{inFolder}
            << QStringList{pathKey} << QStringList{} << QStringList{"C:\\Nowhere\\x.exe"} << 1;
        // An expandable string is not read as text. The value still counts as there, so the search
        // ends with the message and not in the folder.
        QTest::newRow("path of a type left alone is empty")
            << "hex(2):43,00,3a,00,00,00"
            << R"("C:\\Tools")" << QStringList{inFolder} << QStringList{inFolder}
            << QStringList{pathKey} << QStringList{} << QStringList{} << 1;
        QTest::newRow("path of no bytes is empty")
            << "hex(1):"
            << "" << QStringList{} << QStringList{} << QStringList{pathKey} << QStringList{}
            << QStringList{} << 1;
        // The fake would start this name if asked, so the empty list of tries shows that the path
        // was refused beforehand.
        QTest::newRow("relative path is not started, the folder not tried")
            << R"("msinfo32.exe")"
            << R"("C:\\Tools")" << QStringList{inFolder} << QStringList{"msinfo32.exe", inFolder}
            << QStringList{pathKey} << QStringList{} << QStringList{} << 1;
        QTest::newRow("path relative to the current drive is not started")
            << R"("C:msinfo32.exe")"
            << "" << QStringList{} << QStringList{"C:msinfo32.exe"} << QStringList{pathKey}
            << QStringList{} << QStringList{} << 1;
        // The part before the NUL is a program that would start. Passing the text on as a C string
        // would run it, so the path must be refused whole.
        QTest::newRow("path a NUL cuts short is not started, the folder not tried")
            << hexString(withNuls("C:\\Windows\\msinfo32.exe\0x")) << R"("C:\\Tools")"
            << QStringList{inFolder} << QStringList{tool, inFolder} << QStringList{pathKey}
            << QStringList{} << QStringList{} << 1;
        // The helper adds a second zero after the one in the literal. The reader drops one, and
        // the path still ends in a NUL.
        QTest::newRow("path ending in the zero of two the reader keeps is not started")
            << hexString(withNuls("C:\\Windows\\msinfo32.exe\0")) << "" << QStringList{}
            << QStringList{tool} << QStringList{pathKey} << QStringList{} << QStringList{} << 1;
        // Unescaped from the export, the value starts with two backslashes, a server and a share,
        // which counts as absolute.
        QTest::newRow("UNC path names a program")
            << R"("\\\\server\\tools\\msinfo32.exe")"
            << "" << QStringList{} << QStringList{"\\\\server\\tools\\msinfo32.exe"}
            << QStringList{pathKey} << QStringList{}
            << QStringList{"\\\\server\\tools\\msinfo32.exe"} << 0;
        // With no path value the folder key is opened too, and the tool's name is added to the
        // folder. The file is looked up first and started only if found.
        QTest::newRow("folder holds the tool")
            << ""
            << R"("C:\\Tools")" << QStringList{inFolder} << QStringList{inFolder}
            << QStringList{pathKey, folderKey} << QStringList{inFolder} << QStringList{inFolder}
            << 0;
        // The fake would start the tool, so nothing tried means the failed lookup alone stopped
        // it.
        QTest::newRow("folder lacks the tool")
            << ""
            << R"("C:\\Tools")" << QStringList{} << QStringList{inFolder}
            << QStringList{pathKey, folderKey} << QStringList{inFolder} << QStringList{} << 1;
        // The name is added with its own backslash and nothing is tidied, so the path has two in a
        // row.
        QTest::newRow("folder ending in a backslash is used as read")
            << ""
            << R"("C:\\Tools\\")" << QStringList{"C:\\Tools\\\\MSINFO32.EXE"}
            << QStringList{"C:\\Tools\\\\MSINFO32.EXE"} << QStringList{pathKey, folderKey}
            << QStringList{"C:\\Tools\\\\MSINFO32.EXE"} << QStringList{"C:\\Tools\\\\MSINFO32.EXE"}
            << 0;
        // The lookup succeeds and the start returns an error, which also ends in one message.
        QTest::newRow("folder found but the tool will not start")
            << ""
            << R"("C:\\Tools")" << QStringList{inFolder} << QStringList{}
            << QStringList{pathKey, folderKey} << QStringList{inFolder} << QStringList{inFolder}
            << 1;
        // Both the full tool path and the cut-off folder are present, so a lookup of either would
        // show up in the asked list.
        QTest::newRow("folder a NUL cuts short is not looked in")
            << "" << hexString(withNuls("C:\\Tools\0x")) << QStringList{inFolder, "C:\\Tools"}
            << QStringList{inFolder, "C:\\Tools"} << QStringList{pathKey, folderKey}
            << QStringList{} << QStringList{} << 1;
        // Unlike a missing value this one exists, but joining it would give \MSINFO32.EXE, a path
        // that depends on the current drive.
        QTest::newRow("empty folder is not looked in")
            << ""
            << R"("")" << QStringList{"\\MSINFO32.EXE"} << QStringList{"\\MSINFO32.EXE"}
            << QStringList{pathKey, folderKey} << QStringList{} << QStringList{} << 1;
        QTest::newRow("relative folder is not looked in")
            << ""
            << R"("Tools")" << QStringList{"Tools\\MSINFO32.EXE"}
            << QStringList{"Tools\\MSINFO32.EXE"} << QStringList{pathKey, folderKey}
            << QStringList{} << QStringList{} << 1;
        // The joined path C:\MSINFO32.EXE would pass as absolute, so the check has to be made on
        // the folder before the name is added.
        QTest::newRow("a drive alone is not a folder to look in")
            << ""
            << R"("C:")" << QStringList{"C:\\MSINFO32.EXE"} << QStringList{"C:\\MSINFO32.EXE"}
            << QStringList{pathKey, folderKey} << QStringList{} << QStringList{} << 1;
        QTest::newRow("neither value")
            << ""
            << "" << QStringList{} << QStringList{} << QStringList{pathKey, folderKey}
            << QStringList{} << QStringList{} << 1;
    }

    void launcher()
    {
        QFETCH(QString, pathValue);
        QFETCH(QString, folderValue);
        QFETCH(QStringList, files);
        QFETCH(QStringList, programs);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, tried);
        QFETCH(int, messages);

        ExportFixture fixture(exportWith(pathValue, folderValue));
        // Reads through the counting wrapper, so the keys it opens are seen by the checks below.
        const sysinfo::KeyValueReader reader(fixture.registry);
        FakeFiles fileLookup;
        for (const QString& file : files)
            fileLookup.present.insert(file.toStdString());
        FakeStarter starter;
        for (const QString& program : programs)
            starter.programs.insert(program.toStdString());
        FakeMessages dialog;

        // The Windows rule is passed explicitly, so the rows mean the same on whatever system the
        // tests run.
        sysinfo::SysInfoLauncher(reader, fileLookup, starter, dialog, platform::PathRule::windows)
            .StartSysInfo();

        QCOMPARE(fixture.keysAsked(), opened);
        // Every key opened must be closed again, including in rows that end in a failure.
        QCOMPARE(fixture.registry.stillOpen(), 0u);
        QCOMPARE(fileLookup.asked, asked);
        QCOMPARE(starter.tried, tried);
        QCOMPARE(dialog.shown.size(), messages);
        // The text is compared only where a message is expected, since first() needs a list that
        // is not empty.
        if (messages == 1)
            QCOMPARE(dialog.shown.first(), "System Information Is Unavailable At This Time");
    }

    void everyErrorEndsInOneMessage_data()
    {
        QTest::addColumn<bool>("lookupThrows");
        QTest::newRow("file lookup throws") << true;
        QTest::newRow("start throws") << false;
    }

    void everyErrorEndsInOneMessage()
    {
        // One row flag drives both fakes, so exactly one of them throws in each run.
        QFETCH(bool, lookupThrows);
        ExportFixture fixture(exportWith("", R"("C:\\Tools")"));
        const sysinfo::KeyValueReader reader(fixture.registry);
        FakeFiles fileLookup;
        // Has to be present for the second row: the lookup must succeed before the launcher gets
        // as far as the start that throws.
        fileLookup.present.insert("C:\\Tools\\MSINFO32.EXE");
        fileLookup.throws = lookupThrows;
        FakeStarter starter;
        starter.throws = !lookupThrows;
        FakeMessages dialog;
        sysinfo::SysInfoLauncher(reader, fileLookup, starter, dialog, platform::PathRule::windows)
            .StartSysInfo();
        // The exception must not leave StartSysInfo(); it ends in the same message as an ordinary
        // failure.
        QCOMPARE(dialog.shown, QStringList{"System Information Is Unavailable At This Time"});
        QCOMPARE(fixture.registry.stillOpen(), 0u);
    }

    void eachClickSearchesAfresh()
    {
        ExportFixture fixture(exportWith("", ""));
        const sysinfo::KeyValueReader reader(fixture.registry);
        FakeFiles fileLookup;
        FakeStarter starter;
        FakeMessages dialog;
        // One launcher is kept for both calls. Anything it remembered from the first search would
        // shorten the key list below.
        sysinfo::SysInfoLauncher launcher(reader, fileLookup, starter, dialog);
        launcher.StartSysInfo();
        launcher.StartSysInfo();
        // Both keys are opened again in the second search, and the second failure shows its own
        // message.
        QCOMPARE(fixture.keysAsked(), QStringList({pathKey, folderKey, pathKey, folderKey}));
        QCOMPARE(dialog.shown.size(), 2);
    }

    void absolutePath_data()
    {
        QTest::addColumn<QString>("path");
        // The same path is judged under both rules; no row is absolute under both.
        QTest::addColumn<bool>("posix");
        QTest::addColumn<bool>("windows");
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("POSIX absolute") << "/usr/bin/tool" << true << false;
        QTest::newRow("POSIX root") << "/" << true << false;
        QTest::newRow("POSIX relative") << "bin/tool" << false << false;
        QTest::newRow("dot relative") << "./tool" << false << false;
        QTest::newRow("bare name") << "tool" << false << false;
        // Relative to the root of the current drive, so not absolute under the Windows rule.
        QTest::newRow("backslash name") << "\\MSINFO32.EXE" << false << false;
        QTest::newRow("drive and backslash") << "C:\\Windows\\msinfo32.exe" << false << true;
        QTest::newRow("drive root") << "C:\\" << false << true;
        QTest::newRow("lower-case drive") << "d:\\tools" << false << true;
        QTest::newRow("drive alone") << "C:" << false << false;
        // With no backslash after the colon the path depends on that drive's current folder.
        QTest::newRow("drive-relative") << "C:msinfo32.exe" << false << false;
        // The Windows rule wants a backslash after the drive; a forward slash is not taken in its
        // place.
        QTest::newRow("drive and slash") << "C:/Windows/msinfo32.exe" << false << false;
        QTest::newRow("no letter before the colon") << "1:\\tool" << false << false;
        QTest::newRow("UNC file") << "\\\\server\\share\\tool.exe" << false << true;
        QTest::newRow("UNC share") << "\\\\server\\share" << false << true;
        // A UNC path needs a server and a share, neither empty. This row and the three after it
        // each lack one of them in a different way.
        QTest::newRow("UNC without share") << "\\\\server" << false << false;
        QTest::newRow("UNC with empty share") << "\\\\server\\" << false << false;
        QTest::newRow("UNC doubled before share") << "\\\\server\\\\share" << false << false;
        QTest::newRow("UNC without server") << "\\\\\\share\\tool" << false << false;
        // Absolute under the POSIX rule because of the first slash, but not a UNC path, which
        // needs backslashes.
        QTest::newRow("two slashes") << "//server/share/tool" << true << false;
    }

    void absolutePath()
    {
        QFETCH(QString, path);
        QFETCH(bool, posix);
        QFETCH(bool, windows);
        const std::string utf8 = path.toStdString();
        QCOMPARE(platform::isAbsolutePath(utf8, platform::PathRule::posix), posix);
        QCOMPARE(platform::isAbsolutePath(utf8, platform::PathRule::windows), windows);
    }

    void wholePath_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("whole");
        using Bytes = QByteArray;
        QTest::newRow("no NUL") << Bytes("/usr/bin/tool") << true;
        // Bytes above 127 are no obstacle; only a NUL makes a path less than whole.
        QTest::newRow("UTF-8 letters") << Bytes("/opt/caf\xc3\xa9") << true;
        QTest::newRow("NUL inside") << withNuls("/usr/bin/true\0x") << false;
        // A NUL at the very end counts as well, although a C string would look the same without
        // it.
        QTest::newRow("NUL at the end") << withNuls("/usr/bin/true\0") << false;
        QTest::newRow("NUL first") << withNuls("\0/usr/bin/true") << false;
        QTest::newRow("NUL before the tool's name")
            << withNuls("C:\\Tools\0\\MSINFO32.EXE") << false;
    }

    void wholePath()
    {
        QFETCH(QByteArray, path);
        QFETCH(bool, whole);
        // The length is passed along, because a view made from the pointer alone would end at the
        // first NUL and hide what is being tested.
        QCOMPARE(platform::isWholePath(std::string_view(path.constData(), path.size())), whole);
    }

    void launcherFollowsThePosixRule_data()
    {
        QTest::addColumn<QString>("pathValue");
        QTest::addColumn<QString>("folderValue");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("tried");
        QTest::newRow("absolute path") << R"("/usr/bin/tool")"
                                       << "" << QStringList{} << QStringList{"/usr/bin/tool"};
        QTest::newRow("relative path") << R"("bin/tool")"
                                       << "" << QStringList{} << QStringList{};
        // Absolute under the Windows rule but not here, so it is not started.
        QTest::newRow("Windows path") << R"("C:\\Tools\\tool.exe")"
                                      << "" << QStringList{} << QStringList{};
        // The tool's name is added with a backslash under this rule too, so the expected path
        // mixes both separators.
        QTest::newRow("absolute folder")
            << ""
            << R"("/opt/tools")" << QStringList{"/opt/tools\\MSINFO32.EXE"}
            << QStringList{"/opt/tools\\MSINFO32.EXE"};
        QTest::newRow("empty folder") << ""
                                      << R"("")" << QStringList{} << QStringList{};
        QTest::newRow("path a NUL cuts short")
            << hexString(withNuls("/usr/bin/tool\0x")) << "" << QStringList{} << QStringList{};
        // The literal ends in a NUL and the helper adds another. One is left after reading, so the
        // folder is refused without a lookup.
        QTest::newRow("folder a NUL cuts short")
            << "" << hexString(withNuls("/opt/tools\0")) << QStringList{} << QStringList{};
    }

    void launcherFollowsThePosixRule()
    {
        QFETCH(QString, pathValue);
        QFETCH(QString, folderValue);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, tried);
        ExportFixture fixture(exportWith(pathValue, folderValue));
        const sysinfo::KeyValueReader reader(fixture.registry);
        FakeFiles fileLookup;
        fileLookup.present.insert("/opt/tools\\MSINFO32.EXE");
        // Has no programs, so a start that is tried fails. The rows compare what was asked and
        // tried, not the message that follows.
        FakeStarter starter;
        FakeMessages dialog;
        sysinfo::SysInfoLauncher(reader, fileLookup, starter, dialog, platform::PathRule::posix)
            .StartSysInfo();
        QCOMPARE(fileLookup.asked, asked);
        QCOMPARE(starter.tried, tried);
    }

    void registryText_data()
    {
        // The registry's type number; each row's name says which kind of value it is.
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("expected");
        using Bytes = QByteArray;
        // Lengths are given explicitly so that the zeros are part of the stored bytes.
        QTest::newRow("string, zero dropped") << 1u << Bytes("ab\0", 3) << Bytes("ab");
        QTest::newRow("string, no zero") << 1u << Bytes("ab") << Bytes("ab");
        QTest::newRow("string, one zero only") << 1u << Bytes("\0", 1) << Bytes("");
        // Only the last zero is dropped. The inner one stays, and that is how a cut-off path can
        // reach the launcher's NUL check.
        QTest::newRow("string, zero inside kept") << 1u << Bytes("a\0b\0", 4) << Bytes("a\0b", 3);
        // The lowest byte comes first: 2 + 1 * 256 = 258.
        QTest::newRow("dword 258") << 4u << Bytes("\x02\x01\0\0", 4) << Bytes("258");
        QTest::newRow("dword zero") << 4u << Bytes("\0\0\0\0", 4) << Bytes("0");
        // Missing high bytes count as zero, so the single byte 5 gives 5.
        QTest::newRow("dword short") << 4u << Bytes("\x05") << Bytes("5");
        // The fifth byte, 9, is ignored and the first four give 1.
        QTest::newRow("dword long uses four bytes")
            << 4u << Bytes("\x01\0\0\0\x09", 5) << Bytes("1");
        // A type that is not converted returns the text passed in as the previous one.
        QTest::newRow("expandable string left alone")
            << 2u << Bytes("%P%\0", 4) << Bytes("previous");
        QTest::newRow("multi-string left alone") << 7u << Bytes("a\0\0", 3) << Bytes("previous");
        QTest::newRow("binary left alone") << 3u << Bytes("\x01") << Bytes("previous");
        // An empty value gives empty text even for a type that is otherwise left alone, so the
        // length must be looked at before the type.
        QTest::newRow("no bytes is empty") << 2u << Bytes() << Bytes("");
    }

    void registryText()
    {
        QFETCH(unsigned, type);
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, expected);
        // The decoder takes unsigned bytes, while QByteArray stores plain char.
        const auto* bytes = reinterpret_cast<const unsigned char*>(stored.constData());
        const std::string text = sysinfo::registryText(
            type, std::span(bytes, static_cast<std::size_t>(stored.size())), "previous");
        // Built with its length, so a NUL inside the result takes part in the comparison.
        QCOMPARE(QByteArray(text.data(), static_cast<qsizetype>(text.size())), expected);
    }
};

// Runs without an application object, so code tested here must not depend on one or on an event
// loop.
QTEST_APPLESS_MAIN(SysInfoLauncherTest)
#include "SysInfoLauncherTest.moc"
