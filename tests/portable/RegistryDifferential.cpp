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
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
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

// The two flags exclude each other: the generator sets utf8Mark only when utf16 is false, and
// bytesOf pays no heed to it in a UTF-16 file.
struct Export {
    bool utf16 = false;
    bool utf8Mark = false;
    std::vector<Line> lines;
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

// Where the export reader parts from Wine's import on purpose: each rewrites
// a file into the one Wine reads as the reader reads the original.
struct Deliberate {
    const char* difference;
    const char* reason;
    // The return value feeds the count printed at the end of the run, so a rewrite must give true
    // only when it really altered the file.
    std::function<bool(Export&)> rewrite; // true when it changed the file
};

// The order counts. Blank lines before the header are removed before the last rewrite trims the
// header, because that one looks at the first line only and would find a blank one there. The
// position in this list is also the index into the rewrites counters.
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
    {"an escaped zero in string data",
     "Wine stops its import there and loses every later line; the reader drops that line alone",
     [](Export& file) {
         bool changed = false;
         for (Line& line : file.lines) {
             // The search goes on two characters after each backslash, so an escape is passed as a
             // pair. In the text \\0 the first two characters are an escaped backslash and the 0
             // is an ordinary digit; in \0 the zero is escaped and the line is replaced.
             for (std::size_t at = line.text.find('\\'); at != std::string::npos;
                  at = line.text.find('\\', at + 2)) {
                 // The length is tested first because a backslash can be the last character of a
                 // line, as in continued hex data.
                 if (at + 1 < line.text.size() && line.text[at + 1] == '0') {
                     // A line both pass over, in a continuation too.
                     line.text = "x";
                     changed = true;
                     break;
                 }
             }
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

// All choices come from one random stream, so a seed stands for a fixed series of files as long as
// the same build makes them. Adding, removing or reordering a draw changes the files after it,
// those of the fixed seeds included. The standard does not fix the results of
// uniform_int_distribution, so another standard library may give other files for the same seed.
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
        // One kind of line end is chosen for the file; "mixed" is no line end but tells add to
        // draw a new one for every line.
        lineEnd_ = pick<std::string>({"\r\n", "\n", "\r", "mixed"});
        if (chance(8))
            add(file, "");
        // The header is drawn without regard to the encoding, so the older header also occurs in
        // UTF-16 files and the newer one in plain ones.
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
            for (int value = number(0, 4); value > 0; --value)
                valueLines(file);
        }
        // Half the files stop without an end on their last line. There is always a last line, as
        // the header has been added.
        if (chance(50))
            file.lines.back().end.clear();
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
        // The two keys the launcher reads are listed twice, to be drawn in four of six cases; the
        // others test a parent and a subkey.
        std::string path = pick<std::string>({"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                                              "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                                              "SOFTWARE\\Microsoft\\Shared Tools Location",
                                              "SOFTWARE\\Microsoft\\Shared Tools Location",
                                              "SOFTWARE\\Microsoft\\Shared Tools",
                                              "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\Sub"});
        // Doubles the backslash before "Shared", which all the paths above contain, so the search
        // cannot come back empty.
        if (chance(8))
            path.replace(path.find("\\Shared"), 1, "\\\\");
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

    // Adds one value, which may take several lines: perhaps a line of noise first, and for hex
    // data perhaps a continuation with a blank or comment line between.
    void valueLines(Export& file)
    {
        if (chance(10))
            add(file, pick<std::string>({"; comment", "# comment", "", "  ", "garbage"}));
        std::string line = name() + (chance(10) ? " = " : "=");
        switch (number(0, 5)) {
        case 0:
        case 1:
            line +=
                "\"" + printable(12) + "\"" + (chance(10) ? pick<std::string>({" ;c", " x"}) : "");
            break;
        case 2:
            // The digits are one digit repeated one to nine times, so a number can be shorter than
            // the eight digits of a dword or one too long.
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
            // The type number and the closing bracket belong to the second choice only; the short
            // form hex: stands alone and is drawn for type 3.
            line += type == 3 && chance(50) ? std::string("hex:")
                                            : pick<std::string>({"hex(", "hex(", "hex( ", "HEX("}) +
                                                  std::to_string(type) + "):";
            line += hexBytes(text, file.utf16);
            if (chance(35)) {
                // Continued on further lines, perhaps across blank and comment lines.
                line += pick<std::string>({",\\", ",\\", "\\", ",\\ ;c"});
                // The first line is stored here, and line is then used again for the continuation,
                // which the code after the switch adds. In one case of ten that continuation is
                // another value, which cuts the hex data off.
                add(file, line);
                if (chance(30))
                    add(file, pick<std::string>({"", "; note", "   ; note", "# note"}));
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
};

void runSeed(std::uint64_t seed, int files, Peer& peer, const fs::path& folder, Tally& tally,
             std::vector<int>& rewrites)
{
    // Each seed starts its own generator, so the file with a given index is the same whichever
    // seeds ran before, and can be replayed alone.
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
            }
        }
        ++tally.files;
        tally.agreed += outcome.agreed;
        if (!rewritten)
            continue;
        check::expect(outcome.agreed, label);
        if (outcome.agreed)
            continue;
        const Export least = smallest(file, peer, folder);
        // smallest returns only the file, so it is compared once more to get the two answers to
        // print.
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
    std::vector<std::uint64_t> seeds{1, 2, 3};
    const std::uint64_t fresh = std::random_device{}();
    seeds.push_back(fresh);
    int files = 100;
    // Options start after PEER. One that is unknown, or lacks its value at the end, is passed
    // over.
    for (int k = 2; k < argc; ++k) {
        const std::string_view option = argv[k];
        if (option == "--raw")
            rewritten = false;
        else if (option == "--seed" && k + 1 < argc)
            seeds = {std::stoull(argv[++k])};
        else if (option == "--files" && k + 1 < argc)
            files = std::stoi(argv[++k]);
    }
    // More than one seed is left only when --seed was not given, as that option replaces the whole
    // list.
    if (seeds.size() > 1)
        std::printf("fresh seed %llu (replay: %s PEER --seed %llu)\n",
                    static_cast<unsigned long long>(fresh), argv[0],
                    static_cast<unsigned long long>(fresh));
    // Puts the seed out before the long part begins, so it can be read even if the run is stopped.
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
    // With --raw no rewrite is tried, so these counts are all zero.
    for (std::size_t k = 0; k < deliberateDifferences.size(); ++k)
        std::printf("deliberate: %s (%s): rewritten in %d files\n",
                    deliberateDifferences[k].difference, deliberateDifferences[k].reason,
                    rewrites[k]);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return check::finish();
}
