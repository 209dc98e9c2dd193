#include "ExportRegistry.h"
#include "CountingRegistry.h"
#include "KeyValueReader.h"
#include "ResidentGrowth.h"
#include "Utf16Export.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace pelmora;
using platform::ExportRegistry;
using platform::hkeyLocalMachine;
namespace code = platform::registry_code;

namespace {

// What GetKeyValue gives for one value; "<false>" when it returns false.
std::string read(platform::Registry& registry, const std::string& key, const std::string& value)
{
    check::CountingRegistry counting(registry);
    std::string keyVal;
    const bool found =
        sysinfo::KeyValueReader(counting).GetKeyValue(hkeyLocalMachine, key, value, keyVal);
    if (counting.stillOpen() != 0)
        return "<key left open>";
    return found ? keyVal : "<false>";
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The file as the registry editor writes version 5: UTF-16LE with a byte-order mark.
std::string utf16File(const QString& text)
{
    return check::utf16Export(text.toStdU16String());
}

// How often the process has called read() or pread(), and the bytes they gave,
// from /proc/self/io.
struct Reads {
    long calls = 0;
    long bytes = 0;
};

Reads readsSoFar()
{
    std::ifstream io("/proc/self/io");
    Reads reads;
    for (std::string line; std::getline(io, line);) {
        if (line.starts_with("syscr:"))
            reads.calls = std::stol(line.substr(6));
        else if (line.starts_with("rchar:"))
            reads.bytes = std::stol(line.substr(6));
    }
    return reads;
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

const std::string header = "Windows Registry Editor Version 5.00\n\n";
const std::string toolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string utf8Mark = "\xEF\xBB\xBF";

} // namespace

class ExportRegistryTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    std::string exportPath() const { return folder_.filePath("hklm.reg").toStdString(); }

    // Whether the key is found, and the value's type, size and first bytes,
    // read from the export `readSize` bytes at a time.
    QString lookUpInBlocks(const QString& key, const QString& value, std::size_t readSize) const
    {
        const platform::ExportFile file(exportPath());
        const auto path = platform::keyPath(key.toStdString());
        if (!path)
            return "<no path>";
        const std::string name = platform::foldName(value.toStdString());
        const auto lines = platform::lookUpKey(file, hkeyLocalMachine, *path, readSize);
        const auto found =
            platform::lookUpValue(file, hkeyLocalMachine, *path, lines, name, 16, readSize);
        std::string result = lines.found ? "key found" : "no key";
        if (found)
            result += ", type " + std::to_string(found->type) + ", size " +
                      std::to_string(found->size) + ", " +
                      std::string(found->data.begin(), found->data.end());
        return q(result);
    }

    // A registry over a file of this text; the file is read when a key opens.
    ExportRegistry registryOf(const std::string& text) const
    {
        writeFile(exportPath(), text);
        return ExportRegistry(exportPath());
    }

private slots:
    // A FIFO left in its place would block the next test's writing.
    void cleanup() { std::filesystem::remove(exportPath()); }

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
        QTest::newRow("CRLF and blanks")
            << q("REGEDIT4\r\n\r\n  " + msinfo + "  \"PATH\" = \"x\"  ; comment\r\n") << q(toolKey)
            << "PATH" << QString("x");
        QTest::newRow("three hex digits skip the line")
            << q("REGEDIT4\n" + msinfo + "\"PATH\"=hex(1):2f,610,00\n") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("later line wins") << q(header + msinfo + "\"PATH\"=\"a\"\n\"path\"=\"b\"\n")
                                         << q(toolKey) << "PATH" << QString("b");
        QTest::newRow("key in two sections, the later value wins")
            << q(header + msinfo + "\"PATH\"=\"a\"\n[HKEY_LOCAL_MACHINE\\Other]\n\"PATH\"=\"o\"\n" +
                 msinfo + "\"PATH\"=\"b\"\n")
            << q(toolKey) << "PATH" << QString("b");
        QTest::newRow("key in two sections, a value of the first still counts")
            << q(header + msinfo + "\"PATH\"=\"a\"\n" + msinfo + "\"Other\"=\"o\"\n") << q(toolKey)
            << "PATH" << QString("a");
        QTest::newRow("a subkey's value is not the key's")
            << q(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "\\Sub]\n\"PATH\"=\"s\"\n")
            << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("continued hex line takes the next line, even a key line")
            << q(header + "[HKEY_LOCAL_MACHINE\\Other]\n\"B\"=hex:01,\\\n" + msinfo +
                 "\"PATH\"=\"x\"\n")
            << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("a bad continued hex line ends the value, the next line counts")
            << q(header + msinfo + "\"B\"=hex:01,zz,\\\n\"PATH\"=\"x\"\n") << q(toolKey) << "PATH"
            << QString("x");
        // Lines of other keys are passed over a block at a time: what makes a
        // line a continuation must still hold there.
        const std::string other = "[HKEY_LOCAL_MACHINE\\Other]\n";
        const std::string path = "\"PATH\"=\"x\"\n";
        const auto afterLine = [&](const std::string& section, const std::string& line) {
            return q(header + section + line + "\n" + msinfo + path);
        };
        QTest::newRow("a chain of continued hex lines takes a key line")
            << afterLine(other, "\"B\"=hex:01,\\\n  02,\\") << q(toolKey) << "PATH"
            << QString("<false>");
        // A line carrying hex data on starts with a byte: a lone backslash there
        // ends the value, and is no continuation itself.
        QTest::newRow("continued hex lines of nothing but backslashes leave a key line")
            << afterLine(other, "\"B\"=hex:\\\n\\\n  \\") << q(toolKey) << "PATH" << QString("x");
        QTest::newRow("a continued line of a backslash and a comment leaves a key line")
            << afterLine(other, "\"B\"=hex:01,\\\n; c\n  \\ ;c") << q(toolKey) << "PATH"
            << QString("x");
        QTest::newRow("a lone backslash line drops the key's own hex value")
            << q(header + msinfo + "\"PATH\"=hex(1):2f,62,\\\n\\\n  69,00\n") << q(toolKey)
            << "PATH" << QString("<false>");
        QTest::newRow("a lone backslash line leaves the value after it")
            << q(header + msinfo + "\"B\"=hex:11,\\\n  \\\n" + path) << q(toolKey) << "PATH"
            << QString("x");
        QTest::newRow("a continued hex line with CRLF takes a key line")
            << q(header + other + "\"B\"=hex:01,\\\r\n" + msinfo + path) << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("a backslash before a comment continues")
            << afterLine(other, "\"B\"=hex:01,\\ ; note") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("a backslash inside a comment does not continue")
            << afterLine(other, "\"B\"=hex:01 ; note \\") << q(toolKey) << "PATH" << QString("x");
        QTest::newRow("a backslash after more text does not continue")
            << afterLine(other, "\"B\"=hex:01,\\ 02") << q(toolKey) << "PATH" << QString("x");
        QTest::newRow("a name with a backslash and a semicolon, continued")
            << afterLine(other, "\"a\\\\;b\"=hex:01,\\") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("a default value's hex data, continued")
            << afterLine(other, "@=hex(2):41,\\") << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("a name with another escape continues")
            << afterLine(other, "\"a\\q\"=hex:01,\\") << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("a bad hex type does not continue")
            << afterLine(other, "\"B\"=hex(123456789):01,\\") << q(toolKey) << "PATH"
            << QString("x");
        QTest::newRow("a string ending in a backslash does not continue")
            << afterLine(other, "\"S\"=\"a\"\\") << q(toolKey) << "PATH" << QString("x");
        QTest::newRow("a dword ending in a backslash does not continue")
            << afterLine(other, "\"N\"=dword:1\\") << q(toolKey) << "PATH" << QString("x");
        QTest::newRow("a key line ending in a backslash does not continue")
            << afterLine("", "[HKEY_LOCAL_MACHINE\\Other\\") << q(toolKey) << "PATH"
            << QString("x");
        // The registry editor reads a value line's data wherever the line stands.
        QTest::newRow("hex data of an unreadable section continues")
            << afterLine("[HKEY_NOWHERE]\n", "\"B\"=hex:01,\\") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("hex data after a deletion line continues")
            << afterLine("[-HKEY_LOCAL_MACHINE\\Other]\n", "\"B\"=hex:01,\\") << q(toolKey)
            << "PATH" << QString("<false>");
        QTest::newRow("hex data under a name too long continues")
            << afterLine("[HKEY_LOCAL_MACHINE\\" + std::string(256, 'n') + "]\n", "\"B\"=hex:01,\\")
            << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("hex data under the longest name continues")
            << afterLine("[HKEY_LOCAL_MACHINE\\" + std::string(255, 'n') + "]  \n",
                         "\"B\"=hex:01,\\")
            << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("hex data before any section continues")
            << afterLine("", "\"B\"=hex:01,\\") << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("a bad continuation line ends the chain")
            << afterLine(other, "\"B\"=hex:01,\\\n  zz,\\") << q(toolKey) << "PATH" << QString("x");
        QTest::newRow("a key line taken as a continuation ends the chain")
            << afterLine(other, "\"B\"=hex:01,\\\n[HKEY_LOCAL_MACHINE\\Third]") << q(toolKey)
            << "PATH" << QString("x");
        QTest::newRow("a key line taken as a continuation opens no section")
            << q(header + other + "\"B\"=hex:01,\\\n" + msinfo + path + other + "\"C\"=hex:\\\n" +
                 msinfo + "\"PATH\"=\"y\"\n")
            << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("a key line in a quoted value opens no section")
            << q(header + other + "\"S\"=\"[HKEY_LOCAL_MACHINE\\\\" + toolKey + "]\"\n" +
                 "\"PATH\"=\"o\"\n")
            << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("a key whose name goes on is another key")
            << q(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "2]\n" + path) << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("a key line with a trailing backslash names the key")
            << q(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "\\]\n" + path) << q(toolKey)
            << "PATH" << QString("x");
        QTest::newRow("a key line in other letters names the key")
            << q(header + "[hkey_LOCAL_machine\\software\\MICROSOFT\\shared tools\\msinfo]\n" +
                 path)
            << q(toolKey) << "PATH" << QString("x");
        QTest::newRow("a key line names the key in either case of every letter")
            << q(header + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ABCDEFGHIJKLMNOPQRSTUVWXYZ@[`{\\" +
                 "abcdefghijklmnopqrstuvwxyz]\n" + path)
            << QString("software\\abcdefghijklmnopqrstuvwxyz@[`{\\ABCDEFGHIJKLMNOPQRSTUVWXYZ")
            << "PATH" << QString("x");
        QTest::newRow("a carriage return before a key line's CRLF ends the line")
            << q(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\r\r\n" + path) << q(toolKey)
            << "PATH" << QString("x");
        QTest::newRow("a key line cut by a lone carriage return has no \"]\"")
            << q(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "\r]\n" + path) << q(toolKey)
            << "PATH" << QString("<false>");
        QTest::newRow("root key itself opens") << q(header + "[HKEY_LOCAL_MACHINE]\n@=\"root\"\n")
                                               << QString() << QString() << QString("root");
        QTest::newRow("trailing backslash on the path")
            << q(header + msinfo + "\"PATH\"=\"x\"\n") << q(toolKey + "\\") << "PATH"
            << QString("x");
        QTest::newRow("other roots are kept apart")
            << q(header + "[HKEY_CURRENT_USER\\" + toolKey + "]\n\"PATH\"=\"x\"\n") << q(toolKey)
            << "PATH" << QString("<false>");
        const std::string deleteKey = "[-HKEY_LOCAL_MACHINE\\" + toolKey + "]\n";
        const std::string set = "\"PATH\"=\"/usr/bin/x\"\n";
        QTest::newRow("a value deleted in a later section is gone")
            << q(header + msinfo + set + other + msinfo + "\"PATH\"=-\n") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("a value deleted in its own section is gone")
            << q(header + msinfo + set + "\"path\"=-\n") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("a value deletion with blanks and a comment")
            << q(header + msinfo + set + "\"PATH\" = - ; gone\n") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("a default value deleted") << q(header + msinfo + "@=\"d\"\n@=-\n")
                                                 << q(toolKey) << QString() << QString("<false>");
        QTest::newRow("a value deletion with more after it deletes nothing")
            << q(header + msinfo + set + "\"PATH\"=-x\n") << q(toolKey) << "PATH"
            << QString("/usr/bin/x");
        QTest::newRow("another value's deletion leaves the value")
            << q(header + msinfo + set + "\"PATH2\"=-\n") << q(toolKey) << "PATH"
            << QString("/usr/bin/x");
        QTest::newRow("a value set again after its deletion")
            << q(header + msinfo + set + "\"PATH\"=-\n\"PATH\"=\"b\"\n") << q(toolKey) << "PATH"
            << QString("b");
        QTest::newRow("a deleted key's value is gone")
            << q(header + msinfo + set + deleteKey) << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("a deleted key in other letters, with a trailing backslash")
            << q(header + msinfo + set +
                 "  [-hkey_local_machine\\software\\microsoft\\SHARED TOOLS\\msinfo\\]  \n")
            << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("a deleted parent takes the key with it")
            << q(header + msinfo + set + "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft]\n")
            << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("a key added again keeps none of its earlier values")
            << q(header + msinfo + set + deleteKey + msinfo + "\"Other\"=\"o\"\n") << q(toolKey)
            << "PATH" << QString("<false>");
        QTest::newRow("a key added again keeps its later values")
            << q(header + msinfo + set + deleteKey + msinfo + "\"PATH\"=\"b\"\n") << q(toolKey)
            << "PATH" << QString("b");
        QTest::newRow("a deleted subkey leaves the key")
            << q(header + msinfo + set + "[-HKEY_LOCAL_MACHINE\\" + toolKey + "\\Sub]\n")
            << q(toolKey) << "PATH" << QString("/usr/bin/x");
        QTest::newRow("a deleted key whose name goes on leaves the key")
            << q(header + msinfo + set + "[-HKEY_LOCAL_MACHINE\\" + toolKey + "2]\n") << q(toolKey)
            << "PATH" << QString("/usr/bin/x");
        QTest::newRow("a deletion under another root leaves the key")
            << q(header + msinfo + set + "[-HKEY_CURRENT_USER\\" + toolKey + "]\n") << q(toolKey)
            << "PATH" << QString("/usr/bin/x");
        QTest::newRow("a deleted root key keeps its keys")
            << q(header + msinfo + set + "[-HKEY_LOCAL_MACHINE]\n") << q(toolKey) << "PATH"
            << QString("/usr/bin/x");
        QTest::newRow("a deletion line with a comment deletes")
            << q(header + msinfo + set + "[-HKEY_LOCAL_MACHINE\\" + toolKey + "] ; no\n")
            << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("values after a deletion line belong to no key")
            << q(header + msinfo + set + "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\"PATH\"=\"b\"\n")
            << q(toolKey) << "PATH" << QString("/usr/bin/x");
        QTest::newRow("deleted key is not read")
            << q(header + "[-HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"PATH\"=\"x\"\n") << q(toolKey)
            << "PATH" << QString("<false>");
        QTest::newRow("value deletion is not a value")
            << q(header + msinfo + "\"PATH\"=-\n") << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("another escape stands for its character")
            << q(header + msinfo + "\"PATH\"=\"a\\qb\"\n") << q(toolKey) << "PATH"
            << QString("aqb");
        QTest::newRow("escaped zero skips the line") << q(header + msinfo + "\"PATH\"=\"a\\0b\"\n")
                                                     << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("unterminated string skips the line")
            << q(header + msinfo + "\"PATH\"=\"abc\n") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("unknown data kind skips the line")
            << q(header + msinfo + "\"PATH\"=qword:12\n\"Other\"=\"kept\"\n") << q(toolKey)
            << "Other" << QString("kept");
        QTest::newRow("bad hex byte skips the line")
            << q(header + msinfo + "\"PATH\"=hex(1):61,zz,00\n") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("too long dword skips the line")
            << q(header + msinfo + "\"PATH\"=dword:123456789\n") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("unreadable key line ends the section")
            << q(header + msinfo + "[HKEY_NOWHERE]\n\"PATH\"=\"x\"\n") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("unknown root skips the key")
            << q(header + "[HKEY_NOWHERE\\" + toolKey + "]\n\"PATH\"=\"x\"\n") << q(toolKey)
            << "PATH" << QString("<false>");
        // As Wine's registry editor imports them.
        QTest::newRow("a byte of three digits up to ff")
            << q(header + msinfo + "\"PATH\"=hex(4):02a,00,00,00\n") << q(toolKey) << "PATH"
            << QString("42");
        QTest::newRow("a hex type of nine digits")
            << q(header + msinfo + "\"PATH\"=hex(000000004):2a,00,00,00\n") << q(toolKey) << "PATH"
            << QString("42");
        QTest::newRow("a hex type beyond 32 bits skips the line")
            << q(header + msinfo + "\"PATH\"=hex(100000001):78,00,00,00\n") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("blanks before a dword's digits")
            << q(header + msinfo + "\"PATH\"=dword: 2a\n") << q(toolKey) << "PATH" << QString("42");
        QTest::newRow("blanks before a hex type")
            << q(header + msinfo + "\"PATH\"=hex( 4):2a,00,00,00\n") << q(toolKey) << "PATH"
            << QString("42");
        QTest::newRow("an upper-case DWORD skips the line")
            << q(header + msinfo + "\"PATH\"=\"x\"\n\"PATH\"=DWORD:00000001\n") << q(toolKey)
            << "PATH" << QString("x");
        QTest::newRow("an upper-case HEX skips the line")
            << q(header + msinfo + "\"PATH\"=\"x\"\n\"PATH\"=HEX(1):79,00,00,00\n") << q(toolKey)
            << "PATH" << QString("x");
        QTest::newRow("an escaped line feed") << q(header + msinfo + "\"PATH\"=\"a\\nb\"\n")
                                              << q(toolKey) << "PATH" << QString("a\nb");
        QTest::newRow("text after a key line's ']'")
            << q(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "] ; note\n\"PATH\"=\"x\"\n")
            << q(toolKey) << "PATH" << QString("x");
        QTest::newRow("a key line's name runs to its last ']'")
            << q(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]]\n\"PATH\"=\"x\"\n") << q(toolKey)
            << "PATH" << QString("<false>");
        QTest::newRow("a key line without ']' keeps the section")
            << q(header + msinfo + "[HKEY_LOCAL_MACHINE\\SOFTWARE\n\"PATH\"=\"x\"\n") << q(toolKey)
            << "PATH" << QString("x");
        QTest::newRow("an empty name inside a key line is passed over")
            << q(header + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\\\Microsoft\\Shared Tools\\MSINFO]\n" +
                 "\"PATH\"=\"x\"\n")
            << q(toolKey) << "PATH" << QString("x");
        QTest::newRow("an empty first name makes the key line unreadable")
            << q(header + "[HKEY_LOCAL_MACHINE\\\\" + toolKey + "]\n\"PATH\"=\"x\"\n") << q(toolKey)
            << "PATH" << QString("<false>");
        QTest::newRow("malformed line, the rest still counts")
            << q(header + msinfo + "garbage here\n\"PATH\"=\"x\"\n") << q(toolKey) << "PATH"
            << QString("x");
        QTest::newRow("a key opened with backslashes after it")
            << q(header + msinfo + "\"PATH\"=\"x\"\n") << q(toolKey + "\\\\\\") << "PATH"
            << QString("x");
        // The import ends at a zero, in UTF-16 at a zero unit, however far the file goes on.
        const std::string zero(1, '\0');
        QTest::newRow("a zero line before the key line ends the import")
            << q(header + zero + "\n" + msinfo + "\"PATH\"=\"x\"\n") << q(toolKey) << "PATH"
            << QString("<false>");
        QTest::newRow("a zero far before the key line ends the import")
            << q(header + zero + "\n" + std::string(10000, ';') + "\n" + msinfo +
                 "\"PATH\"=\"x\"\n")
            << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("a zero ends a value line, the text before it counts")
            << q(header + msinfo + "\"PATH\"=\"/bin/true\"" + zero + "junk\n") << q(toolKey)
            << "PATH" << QString("/bin/true");
        QTest::newRow("a deletion after a zero deletes nothing")
            << q(header + msinfo + "\"PATH\"=\"x\"\n" + zero + "\n\"PATH\"=-\n") << q(toolKey)
            << "PATH" << QString("x");
        QTest::newRow("a zero in a key name leaves a line without its ']'")
            << q(header + msinfo + "\"PATH\"=\"x\"\n[HKEY_LOCAL_MACHINE\\" + toolKey + zero +
                 "]\n\"PATH\"=\"y\"\n")
            << q(toolKey) << "PATH" << QString("x");
        QTest::newRow("a zero right after the key line, a value after it")
            << q(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]" + zero + "\n\"PATH\"=\"y\"\n")
            << q(toolKey) << "PATH" << QString("<false>");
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
        ExportRegistry registry = registryOf(file.toStdString());
        QCOMPARE(QString::fromStdString(read(registry, key.toStdString(), value.toStdString())),
                 expected);
        // The same lines in UTF-16 read the same: the header keeps its version.
        registry = registryOf(utf16File(file));
        QCOMPARE(QString::fromStdString(read(registry, key.toStdString(), value.toStdString())),
                 expected);
    }

    // Too long to be read a byte at a time as the rows above are.
    void readsLongKeyLines_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        const std::string msinfo = "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n";
        // Windows takes 32 766 characters of a key line's path below its root.
        const auto emptyNames = [&](std::size_t count) {
            return q(header + "[HKEY_LOCAL_MACHINE\\SOFTWARE" + std::string(count, '\\') +
                     "Microsoft\\Shared Tools\\MSINFO]\n\"PATH\"=\"x\"\n");
        };
        QTest::newRow("a key path of 32 766 characters")
            << emptyNames(32729) << q(toolKey) << "PATH" << QString("x");
        QTest::newRow("a longer key path is no key")
            << emptyNames(32730) << q(toolKey) << "PATH" << QString("<false>");
        QTest::newRow("a longer key path deletes nothing")
            << q(header + msinfo + "\"PATH\"=\"x\"\n[-HKEY_LOCAL_MACHINE\\" + toolKey +
                 std::string(40000, '\\') + "Sub]\n")
            << q(toolKey) << "PATH" << QString("x");
    }

    void readsLongKeyLines() { readsValues(); }

    // Hex string data is decoded by the file's encoding, whatever its header.
    void hexStringsFollowTheFileEncoding_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("asText");
        QTest::addColumn<QString>("asUtf16");
        const std::string msinfo = "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n";
        QTest::newRow("hex string bytes") << q("REGEDIT4\n" + msinfo + "\"PATH\"=hex(1):2f,61,00\n")
                                          << QString("/a") << QString("\u612F");
        QTest::newRow("hex data with a comment and a trailing comma")
            << q("REGEDIT4\n" + msinfo + "\"PATH\"=hex(1):2f,61,00, ; note\n") << QString("/a")
            << QString("\u612F");
        QTest::newRow("blanks around hex bytes")
            << q("REGEDIT4\n" + msinfo + "\"PATH\"=hex(1):2f , 61,\t00\n") << QString("/a")
            << QString("\u612F");
        QTest::newRow("version 5 header")
            << q(header + msinfo + "\"PATH\"=hex(1):2f,00,61,00,00,00\n")
            << QString::fromUtf8("/\0a\0\0", 5) << QString("/a");
    }

    void hexStringsFollowTheFileEncoding()
    {
        QFETCH(QString, file);
        QFETCH(QString, asText);
        QFETCH(QString, asUtf16);
        ExportRegistry registry = registryOf(file.toStdString());
        QCOMPARE(QString::fromStdString(read(registry, toolKey, "PATH")), asText);
        registry = registryOf(utf16File(file));
        QCOMPARE(QString::fromStdString(read(registry, toolKey, "PATH")), asUtf16);
    }

    // Lines cut anywhere by the reads of the file read the same.
    void readsValuesInAnyBlocks_data() { readsValues_data(); }

    void readsValuesInAnyBlocks()
    {
        QFETCH(QString, file);
        QFETCH(QString, key);
        QFETCH(QString, value);
        for (const std::string& bytes : {file.toStdString(), utf16File(file)}) {
            writeFile(exportPath(), bytes);
            const QString expected =
                lookUpInBlocks(key, value, platform::ExportReader::defaultReadSize);
            for (std::size_t size = 1; size <= bytes.size() + 1; ++size)
                QCOMPARE(lookUpInBlocks(key, value, size), expected);
        }
    }

    // A UTF-8 byte-order mark before either header is passed over.
    void readsUtf8AfterItsByteOrderMark_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        const std::string msinfo = "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n";
        // Bytes, not a QString, which would drop the mark.
        const auto marked = [](const std::string& text) {
            return QByteArray::fromStdString(utf8Mark + text);
        };
        QTest::newRow("REGEDIT4") << marked("REGEDIT4\n\n" + msinfo + "\"PATH\"=\"/opt/x\"\n")
                                  << QString("/opt/x");
        QTest::newRow("version 5 text")
            << marked(header + msinfo + "\"PATH\"=\"x\"\n") << QString("x");
        QTest::newRow("CRLF") << marked("REGEDIT4\r\n" + msinfo + "\"PATH\"=\"x\"\r\n")
                              << QString("x");
        QTest::newRow("blank lines before the header")
            << marked("\n  \nREGEDIT4\n" + msinfo + "\"PATH\"=\"x\"\n") << QString("x");
        QTest::newRow("accented text")
            << marked("REGEDIT4\n" + msinfo + "\"PATH\"=\"caf\u00e9\"\n") << QString("caf\u00e9");
        QTest::newRow("the mark alone") << marked("") << QString("<false>");
        QTest::newRow("the mark twice is no header")
            << marked(utf8Mark + "REGEDIT4\n" + msinfo + "\"PATH\"=\"x\"\n") << QString("<false>");
    }

    void readsUtf8AfterItsByteOrderMark()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        ExportRegistry registry = registryOf(file.toStdString());
        QCOMPARE(q(read(registry, toolKey, "PATH")), expected);
        const QString whole =
            lookUpInBlocks(q(toolKey), "PATH", platform::ExportReader::defaultReadSize);
        for (std::size_t size = 1; size <= 8; ++size)
            QCOMPARE(lookUpInBlocks(q(toolKey), "PATH", size), whole);
    }

    // Whether a key opens once the file's deletions have been carried out in order.
    void keysAfterDeletions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<long>("openCode");
        const std::string msinfo = "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n";
        const std::string deleted = "[-HKEY_LOCAL_MACHINE\\" + toolKey + "]\n";
        const std::string sub = "[HKEY_LOCAL_MACHINE\\" + toolKey + "\\Sub]\n";
        QTest::newRow("a deleted key")
            << q(header + msinfo + deleted) << q(toolKey) << code::fileNotFound;
        QTest::newRow("a subkey of a deleted key")
            << q(header + sub + deleted) << q(toolKey + "\\Sub") << code::fileNotFound;
        QTest::newRow("the parent of a deleted subkey")
            << q(header + sub + "[-HKEY_LOCAL_MACHINE\\" + toolKey + "\\Sub]\n") << q(toolKey)
            << code::success;
        QTest::newRow("a key made again below a deleted one")
            << q(header + msinfo + deleted + sub) << q(toolKey) << code::success;
        QTest::newRow("a key made again by a later section")
            << q(header + msinfo + deleted + msinfo) << q(toolKey) << code::success;
        QTest::newRow("a deleted root key")
            << q(header + msinfo + "[-HKEY_LOCAL_MACHINE]\n") << q(toolKey) << code::success;
        QTest::newRow("a deleted key of another root")
            << q(header + msinfo + "[-HKEY_USERS\\" + toolKey + "]\n") << q(toolKey)
            << code::success;
    }

    void keysAfterDeletions()
    {
        QFETCH(QString, file);
        QFETCH(QString, key);
        QFETCH(long, openCode);
        for (const std::string& bytes : {file.toStdString(), utf16File(file)}) {
            ExportRegistry registry = registryOf(bytes);
            const auto opened =
                registry.openKey(hkeyLocalMachine, key.toStdString(), platform::keyRead);
            QCOMPARE(opened.code, openCode);
            if (opened.code == code::success)
                QCOMPARE(registry.closeKey(opened.handle), code::success);
        }
    }

    // Opening a terminal as the session leader without one would make it the
    // controlling terminal, and a ^C typed there would end the program.
    void aTerminalGivenAsTheFileIsNeverTaken()
    {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        QCOMPARE(::grantpt(master), 0);
        QCOMPARE(::unlockpt(master), 0);
        const std::string terminal = ::ptsname(master);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            if (::setsid() < 0)
                ::_exit(3);
            ExportRegistry registry(terminal);
            const bool refused =
                registry.openKey(hkeyLocalMachine, "SOFTWARE", platform::keyRead).code ==
                code::fileNotFound;
            const bool controlled = ::open("/dev/tty", O_RDONLY) >= 0;
            ::_exit(!refused ? 1 : controlled ? 2 : 0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        ::close(master);
        QVERIFY(WIFEXITED(status));
        QVERIFY2(WEXITSTATUS(status) != 2, "the terminal became the controlling terminal");
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    void unknownTypeIsKeptWithItsCode()
    {
        ExportRegistry registry =
            registryOf(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"PATH\"=hex(99):01,02\n");
        const auto key = registry.openKey(hkeyLocalMachine, toolKey, platform::keyRead);
        unsigned char buffer[8] = {};
        const auto value = registry.queryValue(key.handle, "PATH", buffer);
        QCOMPARE(value.code, code::success);
        QCOMPARE(value.type, 0x99u);
        QCOMPARE(value.size, 2u);
        std::string keyVal = "before";
        QVERIFY(sysinfo::KeyValueReader(registry).GetKeyValue(hkeyLocalMachine, toolKey, "PATH",
                                                              keyVal));
        QCOMPARE(keyVal, std::string("before"));
    }

    void readOnlyRefusesWriteAccess()
    {
        ExportRegistry registry = registryOf(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n");
        QCOMPARE(registry.openKey(hkeyLocalMachine, toolKey, 0x2003F).code, code::accessDenied);
        QCOMPARE(registry.openKey(hkeyLocalMachine, toolKey, platform::keyRead).code,
                 code::success);
        QCOMPARE(registry.openKey(0x80000009, toolKey, platform::keyRead).code,
                 code::invalidHandle);
        QCOMPARE(registry.queryValue(12345, "PATH", {}).code, code::invalidHandle);
        QCOMPARE(registry.closeKey(12345), code::invalidHandle);
    }

    void missingFileFolderPipeOrDeviceIsEmpty()
    {
        QTemporaryDir folder;
        const QString pipe = folder.filePath("pipe.reg");
        QCOMPARE(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
        for (const QString& path :
             {folder.filePath("missing.reg"), folder.path(), pipe, QString("/dev/zero")}) {
            ExportRegistry registry(path.toStdString());
            QCOMPARE(registry.openKey(hkeyLocalMachine, "SOFTWARE", platform::keyRead).code,
                     code::fileNotFound);
            QCOMPARE(read(registry, "", ""), std::string("<false>"));
        }
    }

    void readsTheFileAtEachOpen()
    {
        ExportRegistry registry(exportPath());
        QCOMPARE(read(registry, toolKey, "PATH"), std::string("<false>"));
        writeFile(exportPath(),
                  header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"PATH\"=\"one\"\n");
        QCOMPARE(read(registry, toolKey, "PATH"), std::string("one"));
        writeFile(exportPath(),
                  header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"PATH\"=\"two\"\n");
        QCOMPARE(read(registry, toolKey, "PATH"), std::string("two"));
        std::filesystem::remove(exportPath());
        QCOMPARE(read(registry, toolKey, "PATH"), std::string("<false>"));
    }

    void anOpenKeyReadsTheFileItOpened()
    {
        ExportRegistry registry =
            registryOf(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"PATH\"=\"kept\"\n");
        const auto key = registry.openKey(hkeyLocalMachine, toolKey, platform::keyRead);
        QCOMPARE(key.code, code::success);
        // Swapped for a FIFO by name: the open key never looks at the name again.
        const std::string pipe = folder_.filePath("pipe").toStdString();
        QCOMPARE(mkfifo(pipe.c_str(), 0600), 0);
        std::filesystem::rename(pipe, exportPath());
        unsigned char buffer[16] = {};
        const auto value = registry.queryValue(key.handle, "PATH", buffer);
        QCOMPARE(value.code, code::success);
        QCOMPARE(std::string(reinterpret_cast<const char*>(buffer)), std::string("kept"));
        QCOMPARE(registry.closeKey(key.handle), code::success);
        QCOMPARE(read(registry, toolKey, "PATH"), std::string("<false>"));
    }

    void utf16Files_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("string") << "\"PATH\"=\"/opt/caf\u00e9\"" << QString("/opt/caf\u00e9");
        QTest::newRow("surrogate pair in the file")
            << QString::fromUtf16(u"\"PATH\"=\"\U0001F600\"") << QString::fromUtf16(u"\U0001F600");
        QTest::newRow("lone surrogate in the file")
            << QString::fromUtf16(u"\"PATH\"=\"a") + QChar(0xD800) + "b\"" << QString("a\uFFFDb");
        QTest::newRow("hex string data is UTF-16LE")
            << R"("PATH"=hex(2):2f,00,e9,00,00,00)" << QString("/\u00e9");
        QTest::newRow("hex string data, continued, with a surrogate pair")
            << "\"PATH\"=hex(1):3d,d8,\\\r\n  00,de,00,00" << QString::fromUtf16(u"\U0001F600");
        QTest::newRow("hex string data, odd last byte dropped")
            << R"("PATH"=hex(1):41,00,42)" << QString("A");
    }

    void utf16Files()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        const QString text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\" +
                             q(toolKey) + "]\r\n" + line + "\r\n";
        ExportRegistry registry = registryOf(utf16File(text));
        const auto key = registry.openKey(hkeyLocalMachine, toolKey, platform::keyRead);
        QCOMPARE(key.code, code::success);
        unsigned char buffer[64] = {};
        const auto value = registry.queryValue(key.handle, "path", buffer);
        registry.closeKey(key.handle);
        QCOMPARE(value.code, code::success);
        const std::string bytes(reinterpret_cast<const char*>(buffer), value.size);
        QCOMPARE(QString::fromStdString(bytes.substr(0, bytes.find('\0'))), expected);
    }

    // A query reads the key's sections alone, where the open found them: far
    // apart, among text beyond ASCII, and with whatever lies between them.
    void sectionsFarApart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        const QString msinfo = q("[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n");
        QString gap;
        for (int k = 0; gap.size() < 150'000; ++k)
            gap += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Filler" + QString::number(k) +
                   "]\n\"V\"=\"caf\u00e9 \u00e9t\u00e9 \U0001F600\"\n\n";
        const QString start = q(header) + msinfo + "\"PATH\"=\"one\"\n" + gap;
        QTest::newRow("the value of the first section") << start << QString("one");
        QTest::newRow("a later section's value wins")
            << start + msinfo + "\"PATH\"=\"two\"\n" + gap + msinfo + "\"Other\"=\"x\"\n"
            << QString("two");
        QTest::newRow("deleted in a later section")
            << start + msinfo + "\"PATH\"=-\n" + gap << QString("<false>");
        QTest::newRow("the key deleted, then made again")
            << start + q("[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft]\n") + gap + msinfo +
                   "\"Other\"=\"x\"\n"
            << QString("<false>");
        QTest::newRow("set again after the key was deleted")
            << start + q("[-HKEY_LOCAL_MACHINE\\" + toolKey + "]\n") + gap + msinfo +
                   "\"PATH\"=\"three\"\n" + gap
            << QString("three");
        QTest::newRow("a section line that hex data runs over opens no section")
            << start + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\"X\"=hex:01,\\\n" + msinfo +
                   "\"PATH\"=\"trapped\"\n" + gap
            << QString("one");
        QTest::newRow("a section whose last value runs over the next section line")
            << start + msinfo + "\"X\"=hex:01,\\\n" + msinfo + "\"PATH\"=\"four\"\n" + gap
            << QString("four");
    }

    void sectionsFarApart()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        for (const std::string& bytes : {file.toStdString(), utf16File(file)}) {
            ExportRegistry registry = registryOf(bytes);
            QCOMPARE(q(read(registry, toolKey, "PATH")), expected);
            QCOMPARE(q(read(registry, toolKey, "Other")),
                     QString(file.contains("Other\"=") ? "x" : "<false>"));
            const QString inBlocks = lookUpInBlocks(q(toolKey), "PATH", 4093);
            QCOMPARE(inBlocks,
                     lookUpInBlocks(q(toolKey), "PATH", platform::ExportReader::defaultReadSize));
        }
    }

    // UTF-16 text reads the same wherever a unit beyond ASCII falls among the
    // blocks of units the reader decodes at once.
    void utf16TextAnywhereAmongBlocks_data()
    {
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("expected");
        QTest::newRow("e acute, 00e9") << QString("\u00e9") << QString("\u00e9");
        QTest::newRow("y diaeresis, 00ff") << QString("\u00ff") << QString("\u00ff");
        QTest::newRow("A macron, 0100") << QString("\u0100") << QString("\u0100");
        QTest::newRow("a unit whose low byte is ASCII, 4141")
            << QString("\u4141") << QString("\u4141");
        QTest::newRow("surrogate pair")
            << QString::fromUtf16(u"\U0001F600") << QString::fromUtf16(u"\U0001F600");
        QTest::newRow("lone high surrogate") << QString(QChar(0xD800)) << QString("\uFFFD");
        QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) << QString("\uFFFD");
    }

    void utf16TextAnywhereAmongBlocks()
    {
        QFETCH(QString, units);
        QFETCH(QString, expected);
        constexpr int length = 70;
        for (int at = 0; at <= length; ++at) {
            const QString before(at, 'a');
            const QString after(length - at, 'b');
            ExportRegistry registry =
                registryOf(utf16File(q(header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\r\n") +
                                     "\"PATH\"=\"" + before + units + after + "\"\r\n"));
            QCOMPARE(q(read(registry, toolKey, "PATH")), before + expected + after);
        }
    }

    void truncatedFilesKeepWhatCameBefore()
    {
        const std::string complete =
            header + "[HKEY_LOCAL_MACHINE\\" + toolKey +
            "]\n\"First\"=\"one\"\n\"Second\"=hex(1):61,00,\\\n  62,00,00,00\n";
        // In UTF-16, as the registry editor writes version 5: two bytes a character.
        const std::string whole = utf16File(q(complete));
        const std::size_t firstComplete = 2 + 2 * complete.find("\"Second\"");
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            ExportRegistry registry = registryOf(whole.substr(0, length));
            const std::string first = read(registry, toolKey, "First");
            const std::string second = read(registry, toolKey, "Second");
            if (length >= firstComplete)
                QCOMPARE(first, std::string("one"));
            // A cut inside the last line reads what is left of it, never more.
            QVERIFY2(second == "<false>" || std::string("ab").starts_with(second), second.c_str());
        }
        ExportRegistry registry = registryOf(whole);
        QCOMPARE(read(registry, toolKey, "Second"), std::string("ab"));
    }

    void binaryGarbageIsHandled()
    {
        std::mt19937 random(20261222);
        std::string garbage(1 << 20, '\0');
        for (char& byte : garbage)
            byte = static_cast<char>(random());
        for (const std::string& file :
             {garbage, "\xFF\xFE" + garbage, header + garbage,
              header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n" + garbage}) {
            ExportRegistry registry = registryOf(file);
            QCOMPARE(read(registry, toolKey + "\\nothing", "PATH"), std::string("<false>"));
        }
    }

    void veryLongLines()
    {
        const std::string longText(100000, 'z');
        std::string deepKey = "[HKEY_LOCAL_MACHINE";
        while (deepKey.size() < 100000)
            deepKey += "\\k";
        const std::string file = header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"Long\"=\"" +
                                 longText + "\"\n\"LongName" + longText + "\"=\"v\"\n" + deepKey +
                                 "]\n\"Deep\"=\"d\"\n" + "[HKEY_LOCAL_MACHINE\\" + toolKey +
                                 "]\n\"After\"=\"a\"\n";
        ExportRegistry registry = registryOf(file);
        const auto key = registry.openKey(hkeyLocalMachine, toolKey, platform::keyRead);
        unsigned char buffer[1024] = {};
        const auto value = registry.queryValue(key.handle, "Long", buffer);
        QCOMPARE(value.code, code::moreData);
        QCOMPARE(value.size, 100001u);
        QCOMPARE(read(registry, toolKey, "Long"), std::string("<false>"));
        QCOMPARE(read(registry, toolKey, "LongName" + longText), std::string("v"));
        QCOMPARE(read(registry, toolKey, "After"), std::string("a"));
        QCOMPARE(registry.openKey(hkeyLocalMachine, "k\\k\\k", platform::keyRead).code,
                 code::fileNotFound);
    }

    // The probe the bound below rests on sees what a piece of work makes
    // resident, and not a peak reached before the work began. The kernel's
    // counts are exact to some hundred KiB.
    void memoryProbeSeesTheWorkAlone()
    {
        const auto touch = [](std::size_t bytes) {
            void* block =
                mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            QVERIFY(block != MAP_FAILED);
            auto* page = static_cast<volatile char*>(block);
            for (std::size_t offset = 0; offset < bytes; offset += 4096)
                page[offset] = 1;
            munmap(block, bytes);
        };
        constexpr long workKilobytes = 8 * 1024;
        touch(32 << 20);
        const long grown = check::residentGrowthKilobytes([&] { touch(workKilobytes * 1024); });
        qInfo("8 MiB touched: resident memory rose by %ld KiB", grown);
        QVERIFY(grown > workKilobytes - 1024);
        QVERIFY(grown < workKilobytes + 1024);
    }

    void hostileFilesInBoundedMemory_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<uint>("root");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<long>("openCode");
        QTest::addColumn<long>("queryCode");
        QTest::addColumn<uint>("size");
        // Whole passes through the file: the open's, and the query's where the key's
        // lines are the whole file.
        QTest::addColumn<long>("passes");
        const QString deep = "0" + QString("\\a").repeated(510);
        QTest::newRow("50 MB of ordinary keys, the one asked for last")
            << "ordinary" << uint(hkeyLocalMachine) << q(toolKey) << "PATH" << code::success
            << code::success << 5u << 1L;
        QTest::newRow("63 MB of key lines 511 deep, the first asked for")
            << "deep" << uint(platform::hkeyUsers) << deep << "V" << code::success
            << code::fileNotFound << 0u << 1L;
        QTest::newRow("63 MB of key lines 511 deep, a missing one asked for")
            << "deep" << uint(platform::hkeyUsers) << "x\\a"
            << "V" << code::fileNotFound << code::invalidHandle << 0u << 1L;
        QTest::newRow("20 MB of key lines taken as continuations, cut by every block")
            << "traps" << uint(hkeyLocalMachine) << q(toolKey) << "PATH" << code::success
            << code::success << 5u << 1L;
        QTest::newRow("the same in UTF-16")
            << "traps in UTF-16" << uint(hkeyLocalMachine) << q(toolKey) << "PATH" << code::success
            << code::success << 5u << 1L;
        QTest::newRow("63 MB of short key lines just below the key asked for")
            << "subkeys" << uint(hkeyLocalMachine) << q(toolKey) << "PATH" << code::success
            << code::success << 5u << 1L;
        QTest::newRow("5.6 million tiny values, the last asked for")
            << "tiny" << uint(hkeyLocalMachine) << "T"
            << "zzzzz" << code::success << code::success << 1u << 2L;
        QTest::newRow("one 60 MB string")
            << "long string" << uint(hkeyLocalMachine) << "T"
            << "Long" << code::success << code::moreData << 60'000'001u << 2L;
        QTest::newRow("hex data continued over a million lines")
            << "long hex" << uint(hkeyLocalMachine) << "T"
            << "Bytes" << code::success << code::moreData << 16'000'000u << 2L;
    }

    void hostileFilesInBoundedMemory()
    {
        QFETCH(QString, kind);
        QFETCH(uint, root);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(long, openCode);
        QFETCH(long, queryCode);
        QFETCH(uint, size);
        QFETCH(long, passes);
        {
            std::ofstream out(exportPath(), std::ios::binary);
            if (kind == "ordinary") {
                out << header;
                for (int k = 0; out.tellp() < 50'000'000; ++k)
                    out << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Bulk\\Key" << k << "]\n\"Value\"=\""
                        << std::string(200, 'v') << "\"\n\"Bytes\"=hex:"
                        << "01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,\\\n"
                        << "  13,14,15,16,17,18,19,1a,1b,1c,1d,1e,1f,20\n";
                out << "[HKEY_LOCAL_MACHINE\\" << toolKey << "]\n\"PATH\"=\"last\"\n";
            } else if (kind.startsWith("traps")) {
                // The key asked for, then lines naming it that hex data runs on
                // over, at every distance from where a block ends: read as key
                // lines, they would give a later value.
                std::string text =
                    header + "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"PATH\"=\"last\"\n\n";
                for (std::size_t k = 0; text.size() < 20'000'000; ++k)
                    text += "[HKEY_LOCAL_MACHINE\\Bulk\\Key" + std::to_string(k) + "]\n\"" +
                            std::string(k % 397, 'n') + "\"=hex:01,02,\\\n  03,\\\r\n" +
                            "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"PATH\"=\"trapped\"\n\n";
                out << (kind == "traps" ? text : check::utf16Export(text));
            } else if (kind == "subkeys") {
                out << header << "[HKEY_LOCAL_MACHINE\\" << toolKey << "]\n\"PATH\"=\"last\"\n";
                while (out.tellp() < 63'000'000)
                    out << "[HKEY_LOCAL_MACHINE\\" << toolKey << "\\x]\n";
            } else if (kind == "deep") {
                out << "REGEDIT4\n";
                std::string levels;
                for (int level = 1; level < 511; ++level)
                    levels += "\\a";
                for (int k = 0; out.tellp() < 63'000'000; ++k)
                    out << "[HKEY_USERS\\" << k << levels << "]\n";
            } else if (kind == "tiny") {
                // Five-letter names from "aaaaa" on, the last of them "zzzzz".
                out << "REGEDIT4\n[HKEY_LOCAL_MACHINE\\T]\n";
                char name[] = "aaaaa";
                for (int n = 0; n < 5'600'000; ++n) {
                    for (int i = 4; i >= 0 && ++name[i] > 'z'; --i)
                        name[i] = 'a';
                    out << '"' << name << "\"=\"\"\n";
                }
                out << "\"zzzzz\"=\"\"\n";
            } else if (kind == "long string") {
                out << "REGEDIT4\n[HKEY_LOCAL_MACHINE\\T]\n\"Long\"=\""
                    << std::string(60'000'000, 'z') << "\"\n";
            } else {
                out << "REGEDIT4\n[HKEY_LOCAL_MACHINE\\T]\n\"Bytes\"=hex:";
                for (int line = 0; line < 1'000'000; ++line)
                    out << "01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,\\\n  ";
                out << "\n";
            }
        }
        ExportRegistry registry(exportPath());
        platform::OpenedKey opened;
        platform::QueriedValue queried{code::invalidHandle, 0, 0};
        Reads readsBefore;
        Reads readsAfter;
        const long grown = check::residentGrowthKilobytes([&] {
            readsBefore = readsSoFar();
            opened = registry.openKey(root, key.toStdString(), platform::keyRead);
            unsigned char buffer[1024];
            if (opened.code == code::success) {
                queried = registry.queryValue(opened.handle, value.toStdString(), buffer);
                registry.closeKey(opened.handle);
            }
            readsAfter = readsSoFar();
        });
        const auto fileSize = static_cast<long>(std::filesystem::file_size(exportPath()));
        const long reads = readsAfter.calls - readsBefore.calls;
        qInfo("%s: %.0f MB, looked up with %ld reads, resident memory rose by %ld KiB",
              qPrintable(kind), fileSize / 1e6, reads, grown);
        QCOMPARE(opened.code, openCode);
        QCOMPARE(queried.code, queryCode);
        QCOMPARE(queried.size, size);
        QVERIFY2(grown < 2048, "more than 2 MiB");
        // The passes, each a buffer at a time, and the query's buffers of the key's lines.
        const long readSize = platform::ExportReader::defaultReadSize;
        const long passReads = fileSize / readSize + 1;
        QVERIFY2(reads <= passes * passReads + 6, "more reads than the passes take");
        QVERIFY2(readsAfter.bytes - readsBefore.bytes <= passes * fileSize + 2 * readSize + 8192,
                 "more bytes read than the passes take");
    }

    void oversizedFileIsNotRead()
    {
        QTemporaryDir folder;
        const std::string path = folder.filePath("huge.reg").toStdString();
        {
            std::ofstream out(path, std::ios::binary);
            out << header << "[HKEY_LOCAL_MACHINE\\" << toolKey << "]\n\"PATH\"=\"x\"\n";
        }
        std::filesystem::resize_file(path, platform::ExportFile::maxSize + 1);
        ExportRegistry registry(path);
        QCOMPARE(read(registry, toolKey, "PATH"), std::string("<false>"));
    }
};

QTEST_APPLESS_MAIN(ExportRegistryTest)
#include "ExportRegistryTest.moc"
