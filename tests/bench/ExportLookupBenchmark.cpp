// What one GetKeyValue costs on exports of 1, 10 and 50 MB, in both export
// formats, against reading the same bytes and against finding their line
// ends; and what a lookup and a click that falls back to the tool's folder
// cost in time and memory on the hostile files. Writes its exports to a
// temporary folder.
#include "ExportRegistry.h"
#include "FileLookup.h"
#include "KeyValueReader.h"
#include "MessageDialog.h"
#include "ProcessStarter.h"
#include "ResidentGrowth.h"
#include "SysInfoLauncher.h"
#include "Utf16Export.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

using namespace pelmora;

namespace {

const std::string toolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string folderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// The ordinary exports, then the hostile ones.
enum Kind {
    regedit4,
    utf16,
    deepKeys,
    tinyValues,
    subkeyLines,
    blankLines,
    bracketLines,
    deepLines,
    backslashLines,
    utf16BlankLines,
    loneReturns,
    commentLines,
};

// Just below the cap: the hostile files are read whole.
constexpr std::size_t largestHostile = 64 * 1024 * 1024 - 64 * 1024;

std::filesystem::path folder()
{
    static const std::filesystem::path path = [] {
        auto made = std::filesystem::temp_directory_path() /
                    ("pelmora-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return path;
}

// Where the fall-back finds the tool: the folder's name followed by
// "\MSINFO32.EXE" names a file next to it.
std::string toolFolder()
{
    static const std::string path = [] {
        const auto tools = folder() / "tools";
        std::ofstream(tools.string() + "\\MSINFO32.EXE") << "tool";
        return tools.string();
    }();
    return path;
}

// Keys with a string and a continued hex value each, as exports hold them,
// then the key asked for.
void writeOrdinary(std::ofstream& out, Kind kind, std::size_t bytes)
{
    const auto put = [&](const std::string& text) {
        out << (kind == utf16 ? check::utf16Text(check::crlfLines(text)) : text);
    };
    if (kind == utf16)
        out << "\xFF\xFE";
    put(kind == utf16 ? "Windows Registry Editor Version 5.00\n\n" : "REGEDIT4\n\n");
    for (int key = 0; static_cast<std::size_t>(out.tellp()) < bytes; ++key)
        put("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Bulk\\Key" + std::to_string(key) + "]\n\"Value\"=\"" +
            std::string(200, 'v') + "\"\n\"Number\"=dword:00000102\n" +
            "\"Bytes\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,\\\n" +
            "  13,14,15,16,17,18,19,1a,1b,1c,1d,1e,1f,20\n\n");
    put("[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"PATH\"=\"/usr/bin/true\"\n");
}

std::string deepLevels()
{
    std::string levels;
    for (int level = 1; level < 511; ++level)
        levels += "\\a";
    return levels;
}

// Distinct key lines 511 levels deep, of which none is asked for; 5.6 million
// tiny values in the key asked for; short key lines just below that key; and
// the lines that cost the most per byte between two sections of that key, so
// that the key's open and the value's query both read them all: empty lines,
// lines of "[]", key lines 511 levels deep, lines of a byte and a backslash
// carrying hex data on, empty UTF-16 lines, lone carriage returns and empty
// comments. For a click that falls back, the key asked for first holds no
// "PATH", and the folder's key comes last.
void writeHostile(std::ofstream& out, Kind kind, std::size_t bytes, bool fallBack)
{
    const std::string section = "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n";
    const std::string path = fallBack ? "" : "\"PATH\"=\"/usr/bin/true\"\n";
    const std::string folderSection =
        fallBack ? "[HKEY_LOCAL_MACHINE\\" + folderKey + "]\n\"MSINFO\"=\"" + toolFolder() + "\"\n"
                 : "";
    const auto fill = [&](const std::string& line) {
        std::string lines;
        while (lines.size() < 4096)
            lines += line;
        while (static_cast<std::size_t>(out.tellp()) < bytes)
            out << lines;
    };
    if (kind == utf16BlankLines) {
        out << "\xFF\xFE"
            << check::utf16Text(
                   check::crlfLines("Windows Registry Editor Version 5.00\n" + section));
        fill(check::utf16Text("\r\n"));
        out << check::utf16Text(check::crlfLines(section + path + folderSection));
        return;
    }
    out << "REGEDIT4\n";
    if (kind == deepKeys) {
        const std::string levels = deepLevels();
        for (int key = 0; static_cast<std::size_t>(out.tellp()) < bytes; ++key)
            out << "[HKEY_USERS\\" << key << levels << "]\n";
    } else if (kind == tinyValues) {
        out << section;
        char name[] = "aaaaa";
        for (std::size_t value = 0; value < bytes / 11; ++value) {
            for (int i = 4; i >= 0 && ++name[i] > 'z'; --i)
                name[i] = 'a';
            out << '"' << name << "\"=\"\"\n";
        }
        out << path;
    } else if (kind == subkeyLines) {
        out << section << path;
        fill("[HKEY_LOCAL_MACHINE\\" + toolKey + "\\x]\n");
    } else {
        out << section;
        if (kind == blankLines)
            fill("\n");
        else if (kind == bracketLines)
            fill("[]\n");
        else if (kind == deepLines)
            fill("[HKEY_LOCAL_MACHINE\\" + toolKey + "\\0" + deepLevels() + "]\n");
        else if (kind == loneReturns)
            fill("\r");
        else if (kind == commentLines)
            fill(";\n");
        else {
            out << "\"Bytes\"=hex:\\\n";
            fill("0,\\\n");
            out << "\n";
        }
        out << section << path;
    }
    out << folderSection;
}

// An ordinary export of that many MB; a hostile one of 1 MiB, or of 64 less
// a margin that keeps it under the cap.
const std::filesystem::path& exportFile(Kind kind, std::size_t size, bool fallBack = false)
{
    static std::map<std::tuple<int, std::size_t, bool>, std::filesystem::path> made;
    auto& path = made[{kind, size, fallBack}];
    if (path.empty()) {
        path = folder() / (std::to_string(kind) + "-" + std::to_string(size) +
                           (fallBack ? "-fall-back" : "") + ".reg");
        std::ofstream out(path, std::ios::binary);
        if (kind == regedit4 || kind == utf16)
            writeOrdinary(out, kind, size * 1'000'000);
        else
            writeHostile(out, kind, size == 1 ? 1024 * 1024 : largestHostile, fallBack);
    }
    return path;
}

bool lookUp(platform::Registry& registry, platform::RegistryRoot root, const std::string& key,
            const std::string& value)
{
    std::string keyVal;
    return sysinfo::KeyValueReader(registry).GetKeyValue(root, key, value, keyVal);
}

// One lookup's peak resident memory above what was resident before it.
long lookupMemoryKilobytes(platform::Registry& registry, platform::RegistryRoot root,
                           const std::string& key, const std::string& value)
{
    return check::residentGrowthKilobytes([&] { lookUp(registry, root, key, value); });
}

void readBytes(benchmark::State& state)
{
    const auto& path = exportFile(static_cast<Kind>(state.range(0)), state.range(1));
    std::array<char, 64 * 1024> buffer;
    for (auto _ : state) {
        const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t total = 0;
        for (ssize_t got; (got = ::read(file, buffer.data(), buffer.size())) > 0;)
            total += static_cast<std::size_t>(got);
        ::close(file);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
}

// The least any lookup must do: read the file a buffer at a time and find the
// end of every line.
std::size_t lineEnds(const std::filesystem::path& path)
{
    std::array<char, 64 * 1024> buffer;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t ends = 0;
    for (ssize_t got; (got = ::read(file, buffer.data(), buffer.size())) > 0;) {
        const char* at = buffer.data();
        const char* const end = at + got;
        while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
            at = static_cast<const char*>(found) + 1;
            ++ends;
        }
    }
    ::close(file);
    return ends;
}

double millisecondsOf(const auto& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Each iteration times one lookup and one pass of the line floor next to it,
// so that both see the same load; the counters give their medians and ratio.
void lookup(benchmark::State& state)
{
    const auto& path = exportFile(static_cast<Kind>(state.range(0)), state.range(1));
    platform::ExportRegistry registry(path);
    if (!lookUp(registry, platform::hkeyLocalMachine, toolKey, "PATH"))
        state.SkipWithError("the value was not found");
    std::vector<double> lookups;
    std::vector<double> floors;
    for (auto _ : state) {
        lookups.push_back(millisecondsOf([&] {
            benchmark::DoNotOptimize(lookUp(registry, platform::hkeyLocalMachine, toolKey, "PATH"));
        }));
        state.PauseTiming();
        floors.push_back(millisecondsOf([&] { benchmark::DoNotOptimize(lineEnds(path)); }));
        state.ResumeTiming();
    }
    state.counters["lookup_ms"] = median(lookups);
    state.counters["line_floor_ms"] = median(floors);
    state.counters["to_floor"] = median(lookups) / median(floors);
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
    state.counters["memory_KiB"] =
        lookupMemoryKilobytes(registry, platform::hkeyLocalMachine, toolKey, "PATH");
}

void hostileLookup(benchmark::State& state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    const auto& path = exportFile(kind, state.range(1));
    platform::ExportRegistry registry(path);
    const auto root = kind == deepKeys ? platform::hkeyUsers : platform::hkeyLocalMachine;
    // No key in the deep file is asked for, so that the whole file is searched.
    const std::string key = kind == deepKeys ? "missing" : toolKey;
    if (kind != deepKeys && !lookUp(registry, root, key, "PATH"))
        state.SkipWithError("the value was not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(lookUp(registry, root, key, "PATH"));
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
    state.counters["memory_KiB"] = lookupMemoryKilobytes(registry, root, key, "PATH");
}

// The launcher's own click, with the tool's start counted instead of made and
// no message shown.
class CountingStarter final : public platform::ProcessStarter {
public:
    std::error_code start(const std::string& utf8Path) override
    {
        started = utf8Path;
        return {};
    }
    std::string started;
};

class SilentMessages final : public platform::MessageDialog {
public:
    void show(const std::string&) override {}
};

std::string click(platform::Registry& registry)
{
    const sysinfo::KeyValueReader reader(registry);
    const platform::NativeFileLookup files;
    CountingStarter starter;
    SilentMessages messages;
    sysinfo::SysInfoLauncher(reader, files, starter, messages).StartSysInfo();
    return starter.started;
}

// A click on "System Info..." that finds no "PATH" and falls back to the
// folder's value: four lookups' worth of the file's lines.
void hostileClick(benchmark::State& state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    const auto& path = exportFile(kind, state.range(1), true);
    platform::ExportRegistry registry(path);
    if (click(registry) != toolFolder() + "\\MSINFO32.EXE")
        state.SkipWithError("the click did not fall back to the tool's folder");
    for (auto _ : state)
        benchmark::DoNotOptimize(click(registry));
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
    state.counters["memory_KiB"] = check::residentGrowthKilobytes([&] { click(registry); });
}

void hostileSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"kind", "MiB"});
    for (int kind = deepKeys; kind <= commentLines; ++kind)
        for (const int mebibytes : {1, 64})
            benchmark->Args({kind, mebibytes});
    benchmark->Unit(benchmark::kMillisecond);
}

void exportSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"utf16", "MB"});
    for (const int kind : {regedit4, utf16})
        for (const int megabytes : {1, 10, 50})
            benchmark->Args({kind, megabytes});
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(readBytes)->Apply(exportSizes);
BENCHMARK(lookup)->Apply(exportSizes);
BENCHMARK(hostileLookup)->Apply(hostileSizes);
BENCHMARK(hostileClick)->Apply(hostileSizes);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder());
    return 0;
}
