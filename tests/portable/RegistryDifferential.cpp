// Random small exports, each read by the export reader and imported by Wine's
// registry editor into a reset prefix and read back through advapi32 (the
// registry peer, tests/portable/RegistryPeer.cpp); both must give the same
// answer for the two values the launcher reads. The deliberate differences
// are rewritten into the file Wine is given; any other disagreement fails
// with the smallest file, by greedy line removal, that still shows it.
//
// registry_differential PEER [--seed SEED] [--files COUNT] [--raw]
// Without --seed it runs the fixed seeds and one fresh one, which it prints;
// with --raw it only counts the files on which both agree as they stand.

#include "Check.h"
#include "ExportRegistry.h"
#include "RegistryAnswer.h"
#include "Utf16Export.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace pelmora;

namespace {

// Generator makes an Export, a list of lines with their ends kept apart, and compare puts it to
// two readers. ourAnswer reads the bytes as generated; then the deliberate differences are
// rewritten in a copy, and Peer hands that copy to Wine and returns its one line of answer.
// runSeed does this for each file of a seed, asks again when the answers differ, and has smallest
// cut a lasting disagreement down before printing it. Files go through one folder under fixed
// names, and one peer process serves the whole run, so comparisons must run one after another.
struct Line {
    std::string text;
    std::string end; // "\r\n", "\n", "\r" or none, for the last
};

// Kinds of line the generator writes that an import reads unlike others.
enum Kind { zero, loneBackslash, oneByteString, longKeyPath, kindCount };
constexpr std::array<const char*, kindCount> kindNames{
    "a zero byte or unit", "a lone backslash line in continued hex data",
    "one byte of string hex data in UTF-16", "a key path near 32 766 characters"};

struct Export {
    bool utf16 = false;
    bool utf8Mark = false;
    std::vector<Line> lines;
    std::array<bool, kindCount> kinds{};
};

// Both sides get their bytes from here, so they differ only in what the rewrites changed. Each
// line brings its own end, which may be none.
std::string bytesOf(const Export& file)
{
    std::string text;
    for (const Line& line : file.lines)
        text += line.text + line.end;
    if (file.utf16)
        return check::utf16Export(text);
    return (file.utf8Mark ? "\xEF\xBB\xBF" : "") + text;
}

// An empty text counts as blank too, as nothing is found in it.
bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Wine reads an export 4 095 characters at a time after its first two bytes,
// and at a zero drops the rest of the read it is in.
constexpr std::size_t wineReadChars = 4096;

// The characters of the text: bytes, or UTF-16 units.
std::size_t characters(const Export& file)
{
    std::size_t count = 0;
    for (const Line& line : file.lines) {
        const std::string text = line.text + line.end;
        count +=
            file.utf16 ? check::utf16FromUtf8(text).value_or(std::u16string()).size() : text.size();
    }
    return count;
}

// Where the data of a value line of string hex data (types 1, 2 and 7) starts.
std::optional<std::size_t> stringHexData(const std::string& text)
{
    const auto open = text.find("hex(");
    const auto close = text.find("):", open);
    if (open == std::string::npos || close == std::string::npos)
        return std::nullopt;
    const auto type = text.substr(open + 4, close - open - 4);
    const auto digits = type.find_first_not_of(" \t");
    if (digits == std::string::npos ||
        type.find_first_not_of("0123456789abcdef", digits) != std::string::npos ||
        type.size() - digits > 8)
        return std::nullopt;
    const auto number = std::stoul(type.substr(digits), nullptr, 16);
    if (number != 1 && number != 2 && number != 7)
        return std::nullopt;
    return close + 2;
}

// Hex data without blanks around it and the comment after it.
std::string_view withoutComment(std::string_view data)
{
    data = data.substr(0, data.find(';'));
    const auto first = data.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return data.substr(first, data.find_last_not_of(" \t") + 1 - first);
}

// The bytes of one line of hex data, and whether a backslash carries it on;
// nothing when it is unreadable.
std::optional<std::pair<std::size_t, bool>> hexByteCount(std::string_view data)
{
    std::size_t bytes = 0;
    for (bool afterByte = false;;) {
        data = withoutComment(data);
        if (data.empty())
            return std::pair(bytes, false);
        if (data.front() == '\\')
            return afterByte || data.size() > 1 ? std::nullopt
                                                : std::optional(std::pair(bytes, true));
        if (data.front() == ',') {
            if (!afterByte)
                return std::nullopt;
            afterByte = false;
            data.remove_prefix(1);
            continue;
        }
        const auto digits = std::min(data.find_first_not_of("0123456789abcdefABCDEF"), data.size());
        const auto significant = data.substr(0, digits).find_first_not_of('0');
        if (digits == 0 || afterByte ||
            (significant != std::string_view::npos && digits - significant > 2))
            return std::nullopt;
        ++bytes;
        afterByte = true;
        data.remove_prefix(digits);
    }
}

// The path of a key line below its root, or nothing when the line is none.
std::optional<std::pair<std::size_t, std::size_t>> keyLinePath(const std::string& text)
{
    const auto open = text.find_first_not_of(" \t");
    const auto close = text.rfind(']');
    if (open == std::string::npos || text[open] != '[' || close == std::string::npos ||
        close <= open)
        return std::nullopt;
    const std::size_t start = open + 1 + (text[open + 1] == '-');
    return std::pair(start, close - start);
}

// Where the export reader parts from Wine's import on purpose: each rewrites
// a file into the one Wine reads as the reader reads the original.
struct Deliberate {
    const char* difference;
    const char* reason;
    // The return value feeds the count printed at the end of the run, so a rewrite must give true
    // only when it really altered the file.
    std::function<bool(Export&)> rewrite; // true when it changed the file
};

const std::vector<Deliberate> deliberateDifferences{
    {"a UTF-8 byte-order mark", "editors save UTF-8 with one; Wine then takes the file for none",
     [](Export& file) { return std::exchange(file.utf8Mark, false); }},
    {"blank lines before the header",
     "the export is the same; Windows is not known to refuse it, Wine does",
     [](Export& file) {
         std::size_t blank = 0;
         while (blank < file.lines.size() && isBlank(file.lines[blank].text))
             ++blank;
         // A file of nothing but blank lines is left alone, since no header would move up to the
         // front.
         if (blank == 0 || blank == file.lines.size())
             return false;
         file.lines.erase(file.lines.begin(), file.lines.begin() + static_cast<long>(blank));
         return true;
     }},
    {"an escaped zero in string data, or a backslash ending a string's line",
     "Wine stops its import there and loses every later line; the reader drops that line alone",
     [](Export& file) {
         bool changed = false;
         for (Line& line : file.lines) {
             // What lies after a raw zero is read by neither.
             const std::size_t end = std::min(line.text.find('\0'), line.text.size());
             const bool defaultValue = line.text.find_first_not_of(" \t") == line.text.find('@');
             int quotes = 0;
             for (std::size_t at = 0; at < end; ++at) {
                 if (line.text[at] == '"') {
                     ++quotes;
                 } else if (line.text[at] == '\\' && quotes % 2 == 1) {
                     const bool inData = quotes == (defaultValue ? 1 : 3);
                     if ((at + 1 < end && line.text[at + 1] == '0') || (at + 1 == end && inData)) {
                         // A line both pass over, in a continuation too.
                         line.text = "x" + line.text.substr(end);
                         changed = true;
                         break;
                     }
                     ++at;
                 }
             }
         }
         return changed;
     }},
    {"text after a zero beyond Wine's first read",
     "Wine drops the rest of the 4 096 characters it read and reads on after them; the import "
     "ends at the zero",
     [](Export& file) {
         if (characters(file) <= wineReadChars)
             return false;
         for (std::size_t k = 0; k < file.lines.size(); ++k) {
             if (const auto at = file.lines[k].text.find('\0'); at != std::string::npos) {
                 file.lines[k].text.erase(at + 1);
                 file.lines.resize(k + 1);
                 return true;
             }
         }
         return false;
     }},
    {"string hex data of no bytes written with more after the colon, or of one in UTF-16",
     "Wine's regedit crashes on it; the reader keeps it empty, dropping an odd last byte as it "
     "does after more bytes",
     [](Export& file) {
         bool changed = false;
         for (std::size_t k = 0; k < file.lines.size(); ++k) {
             const auto data = stringHexData(file.lines[k].text);
             if (!data || file.lines[k].text.size() == *data)
                 continue;
             // The bytes, on this line and the lines it carries them on to.
             std::size_t bytes = 0;
             std::size_t last = k;
             // What lies after a zero is read by neither.
             const std::size_t zero =
                 std::min(file.lines[k].text.find('\0'), file.lines[k].text.size());
             std::string_view text = withoutComment(
                 std::string_view(file.lines[k].text).substr(*data, zero - std::min(*data, zero)));
             bool readable = true;
             for (;;) {
                 const auto count = hexByteCount(text);
                 if (!count)
                     break;
                 bytes += count->first;
                 if (!count->second)
                     break;
                 std::size_t next = last + 1;
                 while (next < file.lines.size() && withoutComment(file.lines[next].text).empty())
                     ++next;
                 if (next == file.lines.size())
                     break;
                 text = withoutComment(file.lines[next].text);
                 readable = !text.empty() && std::isxdigit(static_cast<unsigned char>(text[0]));
                 if (!readable)
                     break;
                 last = next;
             }
             if (!readable || !hexByteCount(text) || bytes >= (file.utf16 ? 2u : 1u))
                 continue;
             file.lines[k].text.erase(*data, zero - std::min(*data, zero));
             for (std::size_t carried = k + 1; carried <= last; ++carried)
                 file.lines[carried].text.clear();
             changed = true;
         }
         return changed;
     }},
    {"a key path longer than 32 766 characters",
     "Wine cuts it there and makes (or deletes) the key so named; a cut name is another key",
     [](Export& file) {
         bool changed = false;
         for (Line& line : file.lines) {
             const auto path = keyLinePath(line.text);
             if (!path)
                 continue;
             const auto root = line.text.find('\\', path->first);
             if (root == std::string::npos || path->second - (root + 1 - path->first) <= 32766)
                 continue;
             // Wine's regedit ends its whole run at a deletion under an unknown
             // root: a deletion becomes that of a key never made.
             if (line.text[path->first - 1] == '-')
                 line.text.replace(path->first, path->second,
                                   "HKEY_CURRENT_USER\\Software\\Pelmora Never Made");
             else
                 line.text.replace(path->first, root - path->first, "HKEY_NONE");
             changed = true;
         }
         return changed;
     }},
    {"blanks after the header", "they cannot be seen in an editor; Wine refuses the file",
     [](Export& file) {
         // Shrinking tries files with every line removed, so there may be no header to look at.
         if (file.lines.empty())
             return false;
         std::string& header = file.lines.front().text;
         const auto end = header.find_last_not_of(" \t");
         if (end == std::string::npos || end + 1 == header.size())
             return false;
         header.erase(end + 1);
         return true;
     }},
};

class Generator {
public:
    explicit Generator(std::uint64_t seed)
        : random_(seed)
    {
    }

    Export next()
    {
        Export file;
        file.utf16 = chance(35);
        file.utf8Mark = !file.utf16 && chance(10);
        lineEnd_ = pick<std::string>({"\r\n", "\n", "\r", "mixed"});
        if (chance(8))
            add(file, "");
        std::string header = chance(50) ? "REGEDIT4" : "Windows Registry Editor Version 5.00";
        if (chance(5))
            header = " " + header;
        if (chance(6))
            header += pick<std::string>({" ", "\t", "x"});
        add(file, header);
        for (int section = number(1, 5); section > 0; --section) {
            if (chance(60))
                add(file, "");
            add(file, keyLine());
            file.kinds[longKeyPath] |= std::exchange(longPath_, false);
            for (int value = number(0, 4); value > 0; --value)
                valueLines(file);
        }
        if (chance(50))
            file.lines.back().end.clear();
        if (chance(6)) {
            // A zero anywhere after the header, in a line of its own or inside one.
            Line& line = file.lines[static_cast<std::size_t>(
                number(1, static_cast<int>(file.lines.size()) - 1))];
            line.text.insert(
                static_cast<std::size_t>(number(0, static_cast<int>(line.text.size()))), 1, '\0');
            file.kinds[zero] = true;
        }
        return file;
    }

private:
    // number gives 0 to 99, so chance(35) is true for 0 to 34, 35 values in 100.
    bool chance(int percent) { return number(0, 99) < percent; }
    int number(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    template <typename T> T pick(std::initializer_list<T> choices)
    {
        // Every entry is equally likely, so repeating one raises its weight: in {1, 1, 2, 7, 3, 0,
        // 4} a 1 comes up twice in seven. The list must not be empty.
        return *(choices.begin() + number(0, static_cast<int>(choices.size()) - 1));
    }

    void add(Export& file, std::string text)
    {
        const std::string end =
            lineEnd_ == "mixed" ? pick<std::string>({"\r\n", "\n", "\r"}) : lineEnd_;
        file.lines.push_back({std::move(text), end});
    }

    // Letters in either case, as names compare folded.
    std::string anyCase(std::string text)
    {
        // The draw comes before the test of the letter, so characters that cannot change use up
        // random numbers too.
        for (char& c : text) {
            if (chance(15) && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (chance(15) && c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return text;
    }

    // Only keys the peer resets: at or below the two the launcher reads from.
    std::string keyLine()
    {
        std::string path = pick<std::string>({"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                                              "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                                              "SOFTWARE\\Microsoft\\Shared Tools Location",
                                              "SOFTWARE\\Microsoft\\Shared Tools Location",
                                              "SOFTWARE\\Microsoft\\Shared Tools",
                                              "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\Sub"});
        if (chance(8))
            path.replace(path.find("\\Shared"), 1, "\\\\");
        if (chance(2)) {
            // Windows takes 32 766 characters of the path: some fit, some do not.
            path.replace(path.find("\\Shared"), 1, std::string(32766 - path.size() - 1, '\\'));
            path.insert(path.find("\\Shared"), static_cast<std::size_t>(number(-2, 2) + 2), '\\');
            longPath_ = true;
        }
        if (chance(8))
            path += "\\";
        const std::string root = chance(85) ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
        std::string line = (chance(10) ? "  " : "") + std::string("[") + (chance(15) ? "-" : "") +
                           anyCase(root) + "\\" + anyCase(path);
        if (!chance(5))
            line += "]";
        if (chance(10))
            line += pick<std::string>({" ;c", "]", " x", "  "});
        return line;
    }

    // The backslash goes in after the first letter, giving for example "P\ATH", a name with an
    // escape in it. The @ of the default value stands without quotes.
    std::string name()
    {
        std::string text = pick<std::string>({"PATH", "MSINFO", "path", "Other", "MsInfo"});
        if (chance(5))
            text.insert(1, "\\");
        return chance(10) ? "@" : "\"" + text + "\"";
    }

    // The limit counts pieces, not characters: an escape is one piece of two characters, so 12
    // pieces can be 24 characters long. A quote comes only with its backslash, so the text cannot
    // end its string early.
    std::string printable(int longest)
    {
        std::string text;
        for (int length = number(0, longest); length > 0; --length) {
            if (chance(6))
                text += pick<std::string>({"\\\\", "\\\"", "\\n", "\\r", "\\0", "\\q"});
            else
                text += static_cast<char>(pick<int>({'/', 'b', 'i', 'n', 'C', ':', ' ', 'x'}));
        }
        return text;
    }

    // Text in a UTF-16 file gets a 00 after each byte. With the one byte 41, a final zero and the
    // last comma removed, the result is 41,00,00,00. The zero is left out in some cases and the
    // comma left on in others, as both are forms the readers must agree on.
    std::string hexBytes(bool text, bool utf16)
    {
        std::string bytes;
        char hex[8];
        const int count = number(0, 8);
        for (int k = 0; k < count; ++k) {
            const int byte = text ? number(0x20, 0x7E) : number(0, 255);
            std::snprintf(hex, sizeof hex, "%02x,", byte);
            bytes += hex;
            if (text && utf16)
                bytes += "00,";
        }
        if (text && chance(60))
            bytes += utf16 ? "00,00," : "00,";
        if (!bytes.empty() && chance(70))
            bytes.pop_back();
        return bytes;
    }

    void valueLines(Export& file)
    {
        if (chance(10))
            add(file, pick<std::string>({"; comment", "# comment", "", "  ", "garbage"}));
        std::string line = name() + (chance(10) ? " = " : "=");
        if (file.utf16 && chance(3)) {
            line += pick<std::string>({"hex(1):", "hex(2):", "hex(7):"}) +
                    pick<std::string>({"41", "2f", "00"});
            file.kinds[oneByteString] = true;
            add(file, line);
            return;
        }
        switch (number(0, 5)) {
        case 0:
        case 1:
            line +=
                "\"" + printable(12) + "\"" + (chance(10) ? pick<std::string>({" ;c", " x"}) : "");
            break;
        case 2:
            line +=
                pick<std::string>({"dword:", "dword:", "dword: ", "DWORD:", "dword:0x"}) +
                std::string(static_cast<std::size_t>(number(1, 9)), pick<char>({'0', '2', 'f'}));
            break;
        case 3:
            line += pick<std::string>({"-", "-", "- ;c", "-x"});
            break;
        default: {
            const int type = pick<int>({1, 1, 2, 7, 3, 0, 4});
            const bool text = type == 1 || type == 2 || type == 7;
            line += type == 3 && chance(50) ? std::string("hex:")
                                            : pick<std::string>({"hex(", "hex(", "hex( ", "HEX("}) +
                                                  std::to_string(type) + "):";
            line += hexBytes(text, file.utf16);
            if (chance(35)) {
                // Continued on further lines, perhaps across blank and comment lines.
                line += pick<std::string>({",\\", ",\\", "\\", ",\\ ;c"});
                add(file, line);
                if (chance(30))
                    add(file, pick<std::string>({"", "; note", "   ; note", "# note"}));
                if (chance(15)) {
                    add(file, pick<std::string>({"\\", "  \\", "\\ ;c", "\t\\  "}));
                    file.kinds[loneBackslash] = true;
                }
                line = (chance(80) ? "  " : "") +
                       (chance(10) ? name() + "=\"x\"" : hexBytes(text, file.utf16));
            }
        }
        }
        if (chance(5))
            line += pick<std::string>({" ; note", ",zz", "0"});
        add(file, line);
    }

    std::mt19937_64 random_;
    std::string lineEnd_;
    bool longPath_ = false;
};

// The peer under Wine, fed a file name a line and answering a line each.
class Peer {
public:
    Peer(const std::string& program, const fs::path& folder)
        : folder_(folder)
    {
        int toPeer[2];
        int fromPeer[2];
        // When a pipe cannot be made, both streams stay null and answer returns "no peer" for
        // every file.
        if (pipe(toPeer) != 0 || pipe(fromPeer) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toPeer[0], 0);
            dup2(fromPeer[1], 1);
            // The child keeps only the copies on 0 and 1. Were it to hold the write end of its own
            // input, it would never see that input end.
            for (const int fd : {toPeer[0], toPeer[1], fromPeer[0], fromPeer[1]})
                close(fd);
            execlp("wine", "wine", program.c_str(), static_cast<char*>(nullptr));
            // Reached only when wine could not be run; _exit leaves without flushing output
            // buffers copied from the parent.
            _exit(127);
        }
        // The parent gives up the child's ends, so that reading meets the end of the file once the
        // peer is gone instead of waiting for ever.
        close(toPeer[0]);
        close(fromPeer[1]);
        in_ = fdopen(toPeer[1], "w");
        out_ = fdopen(fromPeer[0], "r");
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    // The input is closed before the wait: the end of its input is the only sign to the peer that
    // no more files come, and waiting first could leave both processes waiting.
    ~Peer()
    {
        if (in_)
            std::fclose(in_);
        if (out_)
            std::fclose(out_);
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
    }

    std::string answer(const std::string& bytes)
    {
        const fs::path file = folder_ / "wine.reg";
        // The stream is closed at the end of this statement, so the file is complete before its
        // name is sent.
        std::ofstream(file, std::ios::binary) << bytes;
        if (!in_ || !out_)
            return "no peer";
        std::fprintf(in_, "Z:%s\n", windowsPath(file).c_str());
        // A stream on a pipe is buffered. Without the flush the name could stay here while this
        // process waits for an answer to it.
        std::fflush(in_);
        std::string line;
        for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) {
            if (c != '\r')
                line += static_cast<char>(c);
        }
        return line;
    }

private:
    static std::string windowsPath(const fs::path& file)
    {
        std::string path = fs::absolute(file).string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }

    fs::path folder_;
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

std::string ourAnswer(const Export& file, const fs::path& folder)
{
    const fs::path path = folder / "ours.reg";
    std::ofstream(path, std::ios::binary) << bytesOf(file);
    platform::ExportRegistry registry(path);
    return check::launcherAnswer(registry);
}

struct Outcome {
    bool agreed;
    std::string ours;
    std::string wine;
};

// With --raw the deliberate differences are left in, to count them.
bool rewritten = true;

// The file is taken by value, so the rewrites do not reach the caller's copy, and our answer is
// taken before them. Callers pass null for rewrites when they repeat or shrink a file, which keeps
// each generated file from being counted more than once.
Outcome compare(Export file, Peer& peer, const fs::path& folder, std::vector<int>* rewrites)
{
    const std::string ours = ourAnswer(file, folder);
    for (std::size_t k = 0; k < deliberateDifferences.size() && rewritten; ++k) {
        if (deliberateDifferences[k].rewrite(file) && rewrites)
            ++(*rewrites)[k];
    }
    const std::string wine = peer.answer(bytesOf(file));
    return {ours == wine, ours, wine};
}

// Drops one line after another while the two still disagree.
Export smallest(Export file, Peer& peer, const fs::path& folder)
{
    // Passes are repeated until one removes nothing, because dropping a line can make another,
    // tried before, removable. Going from the last line to the first keeps the remaining indexes
    // valid. In the result no single line can go, though two together still might.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (std::size_t k = file.lines.size(); k-- > 0;) {
            Export fewer = file;
            fewer.lines.erase(fewer.lines.begin() + static_cast<long>(k));
            if (!compare(fewer, peer, folder, nullptr).agreed) {
                file = std::move(fewer);
                dropped = true;
            }
        }
    }
    return file;
}

std::string shownLines(const Export& file)
{
    std::string text = std::string(file.utf16 ? "(UTF-16LE)\n" : "") +
                       (file.utf8Mark ? "(UTF-8 byte-order mark)\n" : "");
    for (const Line& line : file.lines) {
        text += "  ";
        for (const char c : line.text) {
            char escaped[8];
            // The cast keeps a byte from 80 up from being extended with its sign, so E9 is printed
            // as \xE9 and fits the buffer.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            text += c >= 0x20 && c < 0x7F ? std::string(1, c) : std::string(escaped);
        }
        text += line.end == "\r\n" ? " [CRLF]\n"
                : line.end == "\n" ? " [LF]\n"
                : line.end == "\r" ? " [CR]\n"
                                   : " [end]\n";
    }
    return text;
}

struct Tally {
    int files = 0;
    int agreed = 0;
    std::array<int, kindCount> kindFiles{};
    std::array<int, kindCount> kindAgreed{};
    // Files on which Wine answered a second asking unlike the first.
    int flips = 0;
    int fixedSeedFlips = 0;
};

constexpr std::array<std::uint64_t, 3> fixedSeeds{1, 2, 3};

void runSeed(std::uint64_t seed, int files, Peer& peer, const fs::path& folder, Tally& tally,
             std::vector<int>& rewrites)
{
    Generator generator(seed);
    for (int index = 0; index < files; ++index) {
        const Export file = generator.next();
        const std::string label =
            "seed " + std::to_string(seed) + ", file " + std::to_string(index);
        Outcome outcome = compare(file, peer, folder, &rewrites);
        if (!outcome.agreed) {
            // On a loaded machine Wine once answered a file of a fixed seed
            // unlike itself: where a second answer differs from the first,
            // the second is judged, and both are printed.
            const Outcome again = compare(file, peer, folder, nullptr);
            if (again.wine != outcome.wine) {
                std::printf("%s: Wine answered \"%s\", then \"%s\"\n", label.c_str(),
                            outcome.wine.c_str(), again.wine.c_str());
                outcome = again;
                ++tally.flips;
                tally.fixedSeedFlips +=
                    std::find(fixedSeeds.begin(), fixedSeeds.end(), seed) != fixedSeeds.end();
            }
        }
        ++tally.files;
        tally.agreed += outcome.agreed;
        for (int kind = 0; kind < kindCount; ++kind) {
            tally.kindFiles[kind] += file.kinds[kind];
            tally.kindAgreed[kind] += file.kinds[kind] && outcome.agreed;
        }
        if (!rewritten)
            continue;
        check::expect(outcome.agreed, label);
        if (outcome.agreed)
            continue;
        const Export least = smallest(file, peer, folder);
        const Outcome shown = compare(least, peer, folder, nullptr);
        std::printf("%s: the reader and Wine disagree on\n%s  reader: %s\n  Wine:   %s\n",
                    label.c_str(), shownLines(least).c_str(), shown.ours.c_str(),
                    shown.wine.c_str());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PEER [--seed SEED] [--files COUNT] [--raw]\n", argv[0]);
        return 2;
    }
    std::vector<std::uint64_t> seeds(fixedSeeds.begin(), fixedSeeds.end());
    const std::uint64_t fresh = std::random_device{}();
    seeds.push_back(fresh);
    int files = 100;
    for (int k = 2; k < argc; ++k) {
        const std::string_view option = argv[k];
        if (option == "--raw")
            rewritten = false;
        else if (option == "--seed" && k + 1 < argc)
            seeds = {std::stoull(argv[++k])};
        else if (option == "--files" && k + 1 < argc)
            files = std::stoi(argv[++k]);
    }
    if (seeds.size() > 1)
        std::printf("fresh seed %llu (replay: %s PEER --seed %llu)\n",
                    static_cast<unsigned long long>(fresh), argv[0],
                    static_cast<unsigned long long>(fresh));
    std::fflush(stdout);

    const fs::path folder =
        fs::temp_directory_path() / ("pelmora-differential-" + std::to_string(getpid()));
    fs::create_directories(folder);
    Peer peer(argv[1], folder);
    Tally tally;
    std::vector<int> rewrites(deliberateDifferences.size());
    for (const std::uint64_t seed : seeds)
        runSeed(seed, files, peer, folder, tally, rewrites);
    std::printf("the reader and Wine agree on %d of %d files\n", tally.agreed, tally.files);
    for (int kind = 0; kind < kindCount; ++kind)
        std::printf("  with %s: %d of %d\n", kindNames[kind], tally.kindAgreed[kind],
                    tally.kindFiles[kind]);
    // One changed answer in a run is put down to a loaded machine; more, or
    // one on a file every run asks about, is Wine answering unlike itself.
    std::printf("Wine changed its answer on a second asking for %d files (%d of a fixed seed)\n",
                tally.flips, tally.fixedSeedFlips);
    check::expect(tally.flips <= 1, "Wine changed its answer for at most one file");
    check::expect(tally.fixedSeedFlips == 0, "Wine kept its answer for every file of a fixed seed");
    for (std::size_t k = 0; k < deliberateDifferences.size(); ++k)
        std::printf("deliberate: %s (%s): rewritten in %d files\n",
                    deliberateDifferences[k].difference, deliberateDifferences[k].reason,
                    rewrites[k]);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return check::finish();
}
