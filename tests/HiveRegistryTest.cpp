/*
 * Feeds registry export text to HiveRegistry and checks what comes back, both as raw codes from
 * openKey and queryValue and as text through KeyValueReader. Most cases use two helpers: hiveOf
 * parses a string in memory, and read folds one lookup into a string, so that a failed read fits
 * the same expected column as a value. The data rows pin the grammar, and the later tests feed
 * cut, random, very long and very large input. Files on disk appear only where fromFile is under
 * test, each in a temporary folder of its own.
 */
#include "HiveRegistry.h"
#include "KeyValueReader.h"

#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace pelmora;
using platform::HiveRegistry;
using platform::hkeyLocalMachine;
namespace code = platform::registry_code;

namespace {

HiveRegistry hiveOf(const std::string& text)
{
    return HiveRegistry(platform::parseRegistryExport(text));
}

// What GetKeyValue gives for one value; "<false>" when it returns false.
std::string read(platform::Registry& registry, const std::string& key, const std::string& value)
{
    // A call that returns true without writing keyVal gives an empty string here, which the tests
    // can tell from "<false>".
    std::string keyVal;
    return sysinfo::KeyValueReader(registry).GetKeyValue(hkeyLocalMachine, key, value, keyVal)
               ? keyVal
               : "<false>";
}

// The figure is a high-water mark for the whole process and never falls, so a difference of two
// readings shows only growth beyond the earlier peak. Linux counts it in kilobytes.
long maxResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

const std::string header = "Windows Registry Editor Version 5.00\n\n";
// Written without its root, because openKey takes the root as a separate handle; the export texts
// put "[HKEY_LOCAL_MACHINE\\" in front.
const std::string toolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

} // namespace

class HiveRegistryTest : public QObject {
    Q_OBJECT

private slots:
    // Each row holds an export text, a key path below HKEY_LOCAL_MACHINE, a value name and the
    // text to be read. The rows with a bad line expect that line alone to be dropped.
    void readsValues_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");

        const std::string msinfo = "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n";
        QTest::newRow("REGEDIT4") << q("REGEDIT4\n\n" + msinfo + "\"PATH\"=\"/opt/tools/msinfo\"\n")
                                  << q(toolKey) << "PATH" << QString("/opt/tools/msinfo");
        QTest::newRow("version 5 without byte-order mark")
            << q(header + msinfo + "\"PATH\"=\"x\"\n") << q(toolKey) << "PATH" << QString("x");
        // msinfo ends in a bare line feed, so this text mixes both line endings besides the blanks
        // before the bracket and round the equals sign.
        QTest::newRow("CRLF and blanks")
            << q("REGEDIT4\r\n\r\n  " + msinfo + "  \"PATH\" = \"x\"  ; comment\r\n") << q(toolKey)
            << "PATH" << QString("x");
        // Under REGEDIT4 each byte is one character: 2f,61,00 reads as "/a" and the closing null
        // is dropped. Under version 5 the same type holds two bytes per character.
        QTest::newRow("REGEDIT4 hex string bytes are ANSI")
            << q("REGEDIT4\n" + msinfo + "\"PATH\"=hex(1):2f,61,00\n") << q(toolKey) << "PATH"
            << QString("/a");
        QTest::newRow("hex data with a comment and a trailing comma")
            << q("REGEDIT4\n" + msinfo + "\"PATH\"=hex(1):2f,61,00, ; note\n") << q(toolKey)
            << "PATH" << QString("/a");
        // Value names match without regard to case, so "path" replaces the data of "PATH" instead
        // of adding a second value.
        QTest::newRow("later line wins") << q(header + msinfo + "\"PATH\"=\"a\"\n\"path\"=\"b\"\n")
                                         << q(toolKey) << "PATH" << QString("b");
        // An empty key path opens the root itself, and an empty value name reads the default
        // value, written as @.
        QTest::newRow("root key itself opens") << q(header + "[HKEY_LOCAL_MACHINE]\n@=\"root\"\n")
                                               << QString() << QString() << QString("root");
        QTest::newRow("trailing backslash on the path")
            << q(header + msinfo + "\"PATH\"=\"x\"\n") << q(toolKey + "\\") << "PATH"
            << QString("x");
        QTest::newRow("other roots are kept apart")
            << q(header + "[HKEY_CURRENT_USER\\" + toolKey + "]\n\"PATH\"=\"x\"\n") << q(toolKey)
            << "PATH" << QString("<false>");
        // The value line after a deleted key must not attach to that key or bring it back.
        QTest::newRow("deleted key is not read")
            << q(header + "[-HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"PATH\"=\"x\"\n") << q(toolKey)
            << "PATH" << QString("<false>");
        QTest::newRow("value deletion is not a value")
            << q(header + msinfo + "\"PATH\"=-\n") << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("unknown escape skips the line")
            << q(header + msinfo + "\"PATH\"=\"a\\qb\"\n") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("unterminated string skips the line")
            << q(header + msinfo + "\"PATH\"=\"abc\n") << q(toolKey) << "PATH"
            << QString("<false>");
        // Reading "Other" shows that the damage ends with the bad line and the key stays open for
        // the next one.
        QTest::newRow("unknown data kind skips the line")
            << q(header + msinfo + "\"PATH\"=qword:12\n\"Other\"=\"kept\"\n") << q(toolKey)
            << "Other" << QString("kept");
        QTest::newRow("bad hex byte skips the line")
            << q(header + msinfo + "\"PATH\"=hex(1):61,zz,00\n") << q(toolKey) << "PATH"
            << QString("<false>");
        // Nine hex digits are one more than 32 bits can hold; the value is refused, not cut to
        // eight digits.
        QTest::newRow("too long dword skips the line")
            << q(header + msinfo + "\"PATH\"=dword:123456789\n") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("unknown root skips the key")
            << q(header + "[HKEY_NOWHERE\\" + toolKey + "]\n\"PATH\"=\"x\"\n") << q(toolKey)
            << "PATH" << QString("<false>");
        QTest::newRow("malformed line, the rest still counts")
            << q(header + msinfo + "garbage here\n\"PATH\"=\"x\"\n") << q(toolKey) << "PATH"
            << QString("x");
        QTest::newRow("no header is no registry")
            << q(msinfo + "\"PATH\"=\"x\"\n") << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("empty file") << QString() << q(toolKey) << "PATH" << QString("<false>");
    }

    void readsValues()
    {
        QFETCH(QString, file);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        HiveRegistry registry = hiveOf(file.toStdString());
        QCOMPARE(QString::fromStdString(read(registry, key.toStdString(), value.toStdString())),
                 expected);
    }

    void unknownTypeIsKeptWithItsCode()
    {
        // The number in hex(99) is itself hexadecimal, so the type comes back as 0x99, which is
        // 153 in decimal.
        HiveRegistry registry =
            hiveOf(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"PATH\"=hex(99):01,02\n");
        const auto key = registry.openKey(hkeyLocalMachine, toolKey, platform::keyRead);
        unsigned char buffer[8] = {};
        const auto value = registry.queryValue(key.handle, "PATH", buffer);
        QCOMPARE(value.code, code::success);
        QCOMPARE(value.type, 0x99u);
        QCOMPARE(value.size, 2u);
        // GetKeyValue returns true for a type it does not convert and leaves the caller's string
        // as it was; the preset text makes that visible.
        std::string keyVal = "before";
        QVERIFY(sysinfo::KeyValueReader(registry).GetKeyValue(hkeyLocalMachine, toolKey, "PATH",
                                                              keyVal));
        QCOMPARE(keyVal, std::string("before"));
    }

    void readOnlyRefusesWriteAccess()
    {
        HiveRegistry registry = hiveOf(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n");
        // The same key opens with keyRead just below, so the refusal comes from the access asked
        // for and not from the key.
        QCOMPARE(registry.openKey(hkeyLocalMachine, toolKey, 0x2003F).code, code::accessDenied);
        QCOMPARE(registry.openKey(hkeyLocalMachine, toolKey, platform::keyRead).code,
                 code::success);
        QCOMPARE(registry.openKey(0x80000009, toolKey, platform::keyRead).code,
                 code::invalidHandle);
        // Neither handle was given out by openKey, and both calls must answer with a code.
        QCOMPARE(registry.queryValue(12345, "PATH", {}).code, code::invalidHandle);
        QCOMPARE(registry.closeKey(12345), code::invalidHandle);
    }

    void missingFileFolderOrPipeIsEmpty()
    {
        QTemporaryDir folder;
        // Opening a pipe that has no writer normally blocks, so this path would hang the test if
        // fromFile simply opened whatever it was given.
        const QString pipe = folder.filePath("pipe.reg");
        QCOMPARE(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
        for (const QString& path : {folder.filePath("missing.reg"), folder.path(), pipe}) {
            HiveRegistry registry = HiveRegistry::fromFile(path.toStdString());
            // The empty registry still accepts the root handle; it is the key below it that is not
            // found.
            QCOMPARE(registry.openKey(hkeyLocalMachine, "SOFTWARE", platform::keyRead).code,
                     code::fileNotFound);
        }
    }

    void truncatedFilesKeepWhatCameBefore()
    {
        // In version 5 the bytes 61,00,62,00,00,00 are UTF-16 for "ab" and a closing null, split
        // over two lines to bring cuts inside a continuation.
        const std::string complete =
            header + "[HKEY_LOCAL_MACHINE\\" + toolKey +
            "]\n\"First\"=\"one\"\n\"Second\"=hex(1):61,00,\\\n  62,00,00,00\n";
        // From this length on, the line of "First" is complete with its line feed, so its value
        // must survive any later cut.
        const std::size_t firstComplete = complete.find("\"Second\"");
        // The upper bound is included, so both the empty text and the whole text are tried.
        for (std::size_t length = 0; length <= complete.size(); ++length) {
            HiveRegistry registry = hiveOf(complete.substr(0, length));
            const std::string first = read(registry, toolKey, "First");
            const std::string second = read(registry, toolKey, "Second");
            if (length >= firstComplete)
                QCOMPARE(first, std::string("one"));
            // A cut inside the last line reads what is left of it, never more.
            QVERIFY2(second == "<false>" || std::string("ab").starts_with(second), second.c_str());
        }
        HiveRegistry registry = hiveOf(complete);
        QCOMPARE(read(registry, toolKey, "Second"), std::string("ab"));
    }

    void binaryGarbageIsHandled()
    {
        // The fixed seed gives the same bytes on each run, so a failure can be repeated.
        std::mt19937 random(20261222);
        std::string garbage(1 << 20, '\0');
        for (char& byte : garbage)
            byte = static_cast<char>(random());
        // Each prefix lets the same garbage reach further: raw text, text after a UTF-16
        // byte-order mark, lines after a valid header, and lines inside an open key.
        for (const std::string& file :
             {garbage, "\xFF\xFE" + garbage, header + garbage,
              header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n" + garbage}) {
            HiveRegistry registry = hiveOf(file);
            QCOMPARE(read(registry, toolKey + "\\nothing", "PATH"), std::string("<false>"));
        }
    }

    void veryLongLines()
    {
        const std::string longText(100000, 'z');
        std::string deepKey = "[HKEY_LOCAL_MACHINE";
        // Adding two characters at a time, this nests the key about 50,000 levels deep.
        while (deepKey.size() < 100000)
            deepKey += "\\k";
        // The tool key is opened again after the deep key, so "After" shows that the parser finds
        // its place once the long lines are past.
        const std::string file = header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"Long\"=\"" +
                                 longText + "\"\n\"LongName" + longText + "\"=\"v\"\n" + deepKey +
                                 "]\n\"Deep\"=\"d\"\n" + "[HKEY_LOCAL_MACHINE\\" + toolKey +
                                 "]\n\"After\"=\"a\"\n";
        HiveRegistry registry = hiveOf(file);
        const auto key = registry.openKey(hkeyLocalMachine, toolKey, platform::keyRead);
        unsigned char buffer[1024] = {};
        const auto value = registry.queryValue(key.handle, "Long", buffer);
        QCOMPARE(value.code, code::moreData);
        // The size needed is reported even though the buffer is too small: 100000 characters and
        // the closing null.
        QCOMPARE(value.size, 100001u);
        QCOMPARE(read(registry, toolKey, "Long"), std::string("<false>"));
        QCOMPARE(read(registry, toolKey, "LongName" + longText), std::string("v"));
        QCOMPARE(read(registry, toolKey, "After"), std::string("a"));
        // The upper levels of the deep key must not be left behind as keys of their own.
        QCOMPARE(registry.openKey(hkeyLocalMachine, "k\\k\\k", platform::keyRead).code,
                 code::fileNotFound);
    }

    void fiftyMegabytesInBoundedTimeAndMemory()
    {
        QTemporaryDir folder;
        const std::string path = folder.filePath("big.reg").toStdString();
        {
            // The inner block closes the stream, so the whole file is written out before it is
            // loaded.
            std::ofstream out(path, std::ios::binary);
            out << header;
            std::size_t written = header.size();
            for (int key = 0; written < 50'000'000; ++key) {
                const std::string block =
                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Bulk\\Key" + std::to_string(key) +
                    "]\n\"Value\"=\"" + std::string(200, 'v') + "\"\n\"Bytes\"=hex:" +
                    "01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,\\\n" +
                    "  13,14,15,16,17,18,19,1a,1b,1c,1d,1e,1f,20\n";
                out << block;
                written += block.size();
            }
            // Written last, so that reading it back shows the load went through to the end of the
            // file.
            out << "[HKEY_LOCAL_MACHINE\\" << toolKey << "]\n\"PATH\"=\"last\"\n";
        }
        const long memoryBefore = maxResidentKilobytes();
        const auto start = std::chrono::steady_clock::now();
        HiveRegistry registry = HiveRegistry::fromFile(path);
        const auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long grownMegabytes = (maxResidentKilobytes() - memoryBefore) / 1024;
        qInfo("50 MB hive: loaded in %.2f s, peak memory grew by %ld MB", seconds, grownMegabytes);
        QCOMPARE(read(registry, toolKey, "PATH"), std::string("last"));
        QVERIFY(seconds < 30);
        QVERIFY(grownMegabytes < 500);
    }

    void oversizedFileIsNotRead()
    {
        QTemporaryDir folder;
        const std::string path = folder.filePath("huge.reg").toStdString();
        {
            std::ofstream out(path, std::ios::binary);
            out << header << "[HKEY_LOCAL_MACHINE\\" << toolKey << "]\n\"PATH\"=\"x\"\n";
        }
        // Growing the file adds null bytes after the valid text. PATH is still there at the front,
        // so "<false>" shows that one byte over the limit stops the read.
        std::filesystem::resize_file(path, HiveRegistry::maxFileSize + 1);
        HiveRegistry registry = HiveRegistry::fromFile(path);
        QCOMPARE(read(registry, toolKey, "PATH"), std::string("<false>"));
    }
};

QTEST_APPLESS_MAIN(HiveRegistryTest)
#include "HiveRegistryTest.moc"
