// One table of registry cases, run against whichever registry this system has:
// the export file on Linux, advapi32 on Windows (and under Wine); with
// --export, against the export reader on either. Every run must print the
// same lines.

#include "Check.h"
#include "CountingRegistry.h"
#include "ExportRegistry.h"
#include "KeyValueReader.h"
#include "RegistryKey.h"
#include "SystemRegistry.h"
#include "Utf16Export.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

using namespace pelmora;
using platform::hkeyLocalMachine;
namespace code = platform::registry_code;

namespace {

// One table of rows serves as both the input and the expected output of the test. Each row holds
// lines of an export and the answer a read should then give, and fixtureText joins those lines
// into one file. runKeyValueCases replays the rows through KeyValueReader, with a counting wrapper
// around the registry to catch keys left open. runOperationCases then asks the registry directly
// for codes, types and sizes of the same values. The registry must therefore hold the whole
// fixture before either function runs, and main sees to that only where it makes the temporary
// export itself.
const std::string casesKey = "SOFTWARE\\Pelmora Cases";

// The fixture and the expectation of a row are separate: an empty fixture means the row reads what
// earlier rows wrote, or looks for something absent. The text in before shows what a call does to
// its output: "stale" must be emptied by a failed read, while "kept" must survive a read that
// succeeds on a type the reader leaves alone.
struct Case {
    const char* label;
    std::string fixture; // lines of the export this case needs
    std::string keyName;
    std::string valueName;
    std::string before; // KeyVal before the call
    bool result;
    std::string keyVal; // KeyVal after the call
};

std::vector<Case> cases()
{
    const std::string fits(1023, 'x');
    const std::string tooLong(1024, 'y');
    const std::string under = "[HKEY_LOCAL_MACHINE\\" + casesKey;
    const std::string deleteUnder = "[-HKEY_LOCAL_MACHINE\\" + casesKey;
    // A key line of the key `name` below casesKey, its path made that long with empty names.
    const auto pathOfLength = [&](std::size_t length, const std::string& name) {
        return under + std::string(length - casesKey.size() - name.size(), '\\') + name + "]";
    };
    return {
        {"string", R"("Path"="C:\\Tools\\msinfo32.exe")", casesKey, "Path", "", true,
         "C:\\Tools\\msinfo32.exe"},
        {"names ignore case", "", "software\\PELMORA cases", "PATH", "", true,
         "C:\\Tools\\msinfo32.exe"},
        {"quote escape", R"("Quoted"="say \"hi\"")", casesKey, "Quoted", "", true, "say \"hi\""},
        {"terminating zero dropped", "\"Zero\"=hex(1):68,00,69,00,00,00", casesKey, "Zero", "",
         true, "hi"},
        {"no terminating zero", "\"NoZero\"=hex(1):68,00,69,00", casesKey, "NoZero", "", true,
         "hi"},
        {"two zeros, last dropped", "\"TwoZeros\"=hex(1):68,00,69,00,00,00,00,00", casesKey,
         "TwoZeros", "", true, std::string("hi\0", 3)},
        {"continued hex line", "\"Continued\"=hex(1):68,00,\\\n  69,00,00,00", casesKey,
         "Continued", "", true, "hi"},
        // Inside continued hex data, blank and comment lines are passed over.
        {"comment line inside continued hex data",
         "\"ContComment\"=hex(1):2f,00,62,00,\\\n; note\n  69,00,6e,00,00,00", casesKey,
         "ContComment", "", true, "/bin"},
        {"blank line inside continued hex data", "\"ContBlank\"=hex(1):2f,00,\\\n\n  62,00,00,00",
         casesKey, "ContBlank", "", true, "/b"},
        {"continued hex data cut by another value is dropped",
         "\"ContCut\"=hex(1):2f,00,\\\n\n\"ContTaken\"=\"t\"\n\"ContAfter\"=\"a\"", casesKey,
         "ContCut", "stale", false, ""},
        {"the value taken as hex data is dropped too", "", casesKey, "ContTaken", "stale", false,
         ""},
        {"the value after them is read", "", casesKey, "ContAfter", "", true, "a"},
        {"a backslash right after a byte drops the value",
         "\"NoComma\"=hex(1):2f,00,62\\\n  00,00,00", casesKey, "NoComma", "stale", false, ""},
        // A lone carriage return ends a line too.
        {"line ended by a carriage return", "\"CrOnly\"=\"cr\"\r\"CrNext\"=\"next\"", casesKey,
         "CrOnly", "", true, "cr"},
        {"line after a carriage return", "", casesKey, "CrNext", "", true, "next"},
        {"carriage return before CRLF", "\"CrCrLf\"=\"x\"\r", casesKey, "CrCrLf", "", true, "x"},
        {"expandable string left alone", "\"Expand\"=hex(2):25,00,50,00,25,00,00,00", casesKey,
         "Expand", "kept", true, "kept"},
        {"binary left alone", "\"Binary\"=hex:01,02,03", casesKey, "Binary", "kept", true, "kept"},
        {"expandable string without its zero left alone",
         "\"ExpandNoZero\"=hex(2):41,00,42,00\n\"MultiNoZero\"=hex(7):41,00,42,00", casesKey,
         "ExpandNoZero", "kept", true, "kept"},
        {"dword as decimal", "\"Number\"=dword:00000102", casesKey, "Number", "12", true, "258"},
        {"largest dword", "\"Largest\"=dword:ffffffff", casesKey, "Largest", "", true,
         "4294967295"},
        {"1024 bytes read", "\"Fits\"=\"" + fits + "\"", casesKey, "Fits", "", true, fits},
        {"1025 bytes refused", "\"TooLong\"=\"" + tooLong + "\"", casesKey, "TooLong", "old", false,
         ""},
        {"empty string", "\"Empty\"=\"\"", casesKey, "Empty", "old", true, ""},
        {"no bytes at all", "\"NoBytes\"=hex(1):", casesKey, "NoBytes", "old", true, ""},
        {"default value", "@=\"default text\"", casesKey, "", "", true, "default text"},
        {"accented text", "\"Accented\"=\"café\"", casesKey, "Accented", "", true, "café"},
        {"missing value", "; nothing here for \"Nope\"", casesKey, "Nope", "stale", false, ""},
        {"missing key", "", casesKey + "\\Missing", "Path", "stale", false, ""},
        {"key with a blank, parent made implicitly",
         "[HKEY_LOCAL_MACHINE\\" + casesKey + "\\With Blank\\Deeper]\n\"V\"=\"deep\"",
         casesKey + "\\With Blank\\Deeper", "V", "", true, "deep"},
        {"implicit parent has no values", "", casesKey + "\\With Blank", "V", "stale", false, ""},
        // Deletions, carried out in the order of the lines as an import does.
        {"value deleted later",
         under + "\\Deletions]\n\"Gone\"=\"/usr/bin/x\"\n\"Kept\"=\"k\"\n\"Gone\"=-",
         casesKey + "\\Deletions", "Gone", "stale", false, ""},
        {"another value's deletion keeps it", "", casesKey + "\\Deletions", "Kept", "", true, "k"},
        {"deletion with blanks and a comment", "\"Spaced\"=\"x\"\n\"Spaced\" = - ; gone",
         casesKey + "\\Deletions", "Spaced", "stale", false, ""},
        {"deletion with more after it deletes nothing", "\"NotGone\"=\"x\"\n\"NotGone\"=-x",
         casesKey + "\\Deletions", "NotGone", "", true, "x"},
        {"default value deleted", "@=\"d\"\n@=-", casesKey + "\\Deletions", "", "stale", false, ""},
        {"value set again after its deletion", "\"Again\"=\"a\"\n\"Again\"=-\n\"Again\"=\"b\"",
         casesKey + "\\Deletions", "Again", "", true, "b"},
        {"deleted key", under + "\\Doomed]\n\"V\"=\"x\"\n" + deleteUnder + "\\Doomed]",
         casesKey + "\\Doomed", "V", "stale", false, ""},
        {"deleted key's subkey", under + "\\Tree\\Branch]\n\"V\"=\"x\"\n" + deleteUnder + "\\Tree]",
         casesKey + "\\Tree\\Branch", "V", "stale", false, ""},
        {"deleted subkey leaves its parent",
         under + "\\Parent]\n\"V\"=\"p\"\n" + under + "\\Parent\\Child]\n\"V\"=\"c\"\n" +
             deleteUnder + "\\Parent\\Child]",
         casesKey + "\\Parent", "V", "", true, "p"},
        {"key added again keeps none of its earlier values",
         under + "\\Again]\n\"Old\"=\"o\"\n" + deleteUnder + "\\Again]\n" + under +
             "\\Again]\n\"New\"=\"n\"",
         casesKey + "\\Again", "Old", "stale", false, ""},
        {"key added again keeps its later values", "", casesKey + "\\Again", "New", "", true, "n"},
        {"key deleted in other letters",
         under + "\\Mixed]\n\"V\"=\"v\"\n[-hkey_local_machine\\software\\PELMORA CASES\\mixed]",
         casesKey + "\\Mixed", "V", "stale", false, ""},
        {"values after a deleted key belong to no key", deleteUnder + "\\Never]\n\"V\"=\"v\"",
         casesKey + "\\Never", "V", "stale", false, ""},
        {"key opened with backslashes after its name", "", casesKey + "\\\\\\", "Path", "", true,
         "C:\\Tools\\msinfo32.exe"},
        // A line carrying hex data on must start with a byte.
        {"a lone backslash line drops continued hex data",
         under + "\\Backslashes]\n\"Lone\"=hex(1):2f,00,\\\n\\\n  62,00,00,00",
         casesKey + "\\Backslashes", "Lone", "stale", false, ""},
        {"a value after a lone backslash line is read", "\"Kept\"=hex:11,\\\n  \\\n\"After\"=\"b\"",
         casesKey + "\\Backslashes", "After", "", true, "b"},
        {"a lone backslash line after hex: alone drops the value", "\"Start\"=hex(1):\\\n\\\n41,00",
         casesKey + "\\Backslashes", "Start", "stale", false, ""},
        {"a lone backslash line after a comment line drops the value",
         "\"Commented\"=hex(1):41,00,\\\n; note\n\\\n42,00", casesKey + "\\Backslashes",
         "Commented", "stale", false, ""},
        {"a backslash and a comment on a line drop the value",
         "\"Noted\"=hex(1):41,00,\\\n\\ ;c\n42,00", casesKey + "\\Backslashes", "Noted", "stale",
         false, ""},
        // Windows takes 32 766 characters of a key line's path below its root.
        {"a key path of 32 766 characters", pathOfLength(32766, "Fits") + "\n\"V\"=\"f\"",
         casesKey + "\\Fits", "V", "", true, "f"},
        {"a key path of 32 767 characters is no key", pathOfLength(32767, "Cut") + "\n\"V\"=\"c\"",
         casesKey + "\\Cut", "V", "stale", false, ""},
        {"deletion under another root", "[-HKEY_CURRENT_USER\\" + casesKey + "]", casesKey, "Path",
         "", true, "C:\\Tools\\msinfo32.exe"},
        {"deleted root keeps its keys", "[-HKEY_LOCAL_MACHINE]", casesKey, "Path", "", true,
         "C:\\Tools\\msinfo32.exe"},
    };
}

// A zero ends the import, wherever it is; in its own small export, in the
// other encoding, as Wine's import drops more after a zero in a larger one.
std::vector<Case> zeroCases()
{
    const std::string zero(1, '\0');
    return {
        {"a value line a zero ends",
         "[HKEY_LOCAL_MACHINE\\" + casesKey + "\\Zero]\n\"Before\"=\"kept\"" + zero + "junk",
         casesKey + "\\Zero", "Before", "", true, "kept"},
        {"lines after a zero are not read", "\"After\"=\"x\"\n\"Before\"=-", casesKey + "\\Zero",
         "After", "stale", false, ""},
    };
}

std::string fixtureText()
{
    // The header is followed at once by the section for casesKey, so the first rows can give bare
    // value lines.
    std::string text =
        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" + casesKey + "]\n";
    // Rows without a fixture are passed over and add no line. The newline put after each fixture
    // also matters to the CrCrLf row, whose text ends in a carriage return: the two together make
    // the line end that row is about.
    for (const Case& row : cases()) {
        if (!row.fixture.empty())
            text += row.fixture + "\n";
    }
    return text;
}

// The main export as the registry editor writes it: UTF-16LE with a byte-order
// mark, CRLF; the one of a zero as REGEDIT4.
void writeFixtures(const std::filesystem::path& folder)
{
    std::ofstream(folder / "cases.reg", std::ios::binary)
        << check::utf16Export(check::crlfLines(fixtureText()));
    std::string zeroText = "REGEDIT4\n\n";
    for (const Case& row : zeroCases())
        zeroText += row.fixture + "\n";
    std::ofstream(folder / "zero.reg", std::ios::binary) << check::crlfLines(zeroText);
}

void runKeyValueCases(platform::Registry& registry, const std::vector<Case>& rows)
{
    check::CountingRegistry counting(registry);
    const sysinfo::KeyValueReader reader(counting);
    for (const Case& row : rows) {
        std::string keyVal = row.before;
        const std::size_t opensBefore = counting.opens();
        const bool result =
            reader.GetKeyValue(hkeyLocalMachine, row.keyName, row.valueName, keyVal);
        std::printf("%s: %s \"%s\"\n", row.label, result ? "true" : "false",
                    check::shown(keyVal).c_str());
        check::expect(result == row.result && keyVal == row.keyVal, row.label);
        check::expect(counting.stillOpen() == 0, std::string(row.label) + ": every key closed");
        // A value read means its key was opened.
        check::expect(!result || counting.opens() == opensBefore + 1,
                      std::string(row.label) + ": one key opened");
    }
}

// The code is printed as well as checked, so that the output of runs on different registries can
// be compared line by line.
void expectCode(const char* label, long actual, long expected)
{
    std::printf("%s: code %ld\n", label, actual);
    check::expect(actual == expected, label);
}

// The raw operations, for the codes and sizes GetKeyValue itself only tells apart as zero or not.
void runOperationCases(platform::Registry& registry)
{
    // GetKeyValue gives false for a missing key and a missing value alike; only the code from
    // openKey shows that the key itself is absent.
    expectCode("open missing key",
               registry.openKey(hkeyLocalMachine, casesKey + "\\Missing", platform::keyRead).code,
               code::fileNotFound);
    // The rows on these keys would also pass if a deletion removed the values and left an empty
    // key. Opening the key tells the two apart. The added 1 skips the leading backslash, so the
    // last label reads "open deleted key Parent\Child".
    for (const char* deleted : {"\\Doomed", "\\Tree", "\\Parent\\Child"})
        expectCode(("open deleted key " + std::string(deleted + 1)).c_str(),
                   registry.openKey(hkeyLocalMachine, casesKey + deleted, platform::keyRead).code,
                   code::fileNotFound);
    // The counterpart of the loop above: a key deleted and then added again must open.
    const auto again = registry.openKey(hkeyLocalMachine, casesKey + "\\Again", platform::keyRead);
    expectCode("open key added again", again.code, code::success);
    registry.closeKey(again.handle);

    // This handle stays open for all the queries that follow and is closed just once, near the
    // end, where the closed handle itself becomes the test.
    const platform::OpenedKey opened =
        registry.openKey(hkeyLocalMachine, casesKey, platform::keyRead);
    expectCode("open key", opened.code, code::success);
    // Four bytes cannot hold the value of Path. The query must then answer moreData and still give
    // the full size: C:\Tools\msinfo32.exe has 21 characters, and its zero makes 22.
    std::array<unsigned char, 4> small{};
    const auto tooSmall = registry.queryValue(opened.handle, "Path", small);
    expectCode("buffer too small", tooSmall.code, code::moreData);
    std::printf("size needed: %u\n", static_cast<unsigned>(tooSmall.size));
    check::expect(tooSmall.size == 22, "size needed is the string with its zero");
    std::array<unsigned char, 64> buffer{};
    const auto missing = registry.queryValue(opened.handle, "Nope", buffer);
    expectCode("missing value", missing.code, code::fileNotFound);
    // GetKeyValue turns this value into the text "258"; the raw query must hand out the dword as
    // it is stored, four bytes with its own type.
    const auto dword = registry.queryValue(opened.handle, "Number", buffer);
    expectCode("dword", dword.code, code::success);
    check::expect(dword.type == platform::regDword && dword.size == 4,
                  "dword has type 4 and 4 bytes");
    // String data written without its final zero is given one on import.
    struct Sized {
        const char* name;
        std::uint32_t type;
        std::uint32_t size;
    };
    // The sizes count one byte a character, though the export writes two: 68,00,69,00 is "hi" and
    // comes back as 3 bytes with the zero it was given. Zero already ends in one and gets no
    // second, so it is 3 as well. NoBytes has no data at all and stays at 0.
    for (const Sized& sized :
         {Sized{"NoZero", platform::regSz, 3}, Sized{"ExpandNoZero", platform::regExpandSz, 3},
          Sized{"MultiNoZero", platform::regMultiSz, 3}, Sized{"Zero", platform::regSz, 3},
          Sized{"NoBytes", platform::regSz, 0}}) {
        const auto value = registry.queryValue(opened.handle, sized.name, buffer);
        std::printf("%s: type %u, size %u\n", sized.name, static_cast<unsigned>(value.type),
                    static_cast<unsigned>(value.size));
        check::expect(value.code == code::success && value.type == sized.type &&
                          value.size == sized.size,
                      std::string(sized.name) + ": its type and size");
    }

    // These three steps depend on their order. The first close must succeed, and only then can the
    // same handle be used to show that a query and a second close are both refused with
    // invalidHandle.
    expectCode("close key", registry.closeKey(opened.handle), code::success);
    expectCode("query through a closed handle",
               registry.queryValue(opened.handle, "Path", buffer).code, code::invalidHandle);
    expectCode("close a closed handle", registry.closeKey(opened.handle), code::invalidHandle);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string_view option = argc > 1 ? argv[1] : "";
    if (option == "--write-fixtures" && argc == 3) {
        writeFixtures(argv[2]);
        return 0;
    }

    std::unique_ptr<platform::Registry> registry;
    std::unique_ptr<platform::Registry> zeroRegistry;
    std::filesystem::path temporaryFolder;
    std::filesystem::path folder;
    if (option == "--export" && argc == 3) {
        folder = argv[2];
    } else if (argc == 1) {
#ifdef _WIN32
        registry = platform::systemRegistry();
        zeroRegistry = platform::systemRegistry();
#else
        temporaryFolder = std::filesystem::temp_directory_path() /
                          ("pelmora-registry-cases-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directory(temporaryFolder);
        writeFixtures(temporaryFolder);
        folder = temporaryFolder;
#endif
    }
    if (!folder.empty()) {
        registry = std::make_unique<platform::ExportRegistry>(folder / "cases.reg");
        zeroRegistry = std::make_unique<platform::ExportRegistry>(folder / "zero.reg");
    }
    if (!registry) {
        std::fprintf(stderr, "usage: %s [--write-fixtures FOLDER | --export FOLDER]\n", argv[0]);
        return 2;
    }
    runKeyValueCases(*registry, cases());
    runKeyValueCases(*zeroRegistry, zeroCases());
    runOperationCases(*registry);
    // The export registry reads the files at each open, so they stay until the end.
    if (!temporaryFolder.empty())
        std::filesystem::remove_all(temporaryFolder);
    return check::finish();
}
