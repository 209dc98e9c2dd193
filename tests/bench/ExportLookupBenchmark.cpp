// What one GetKeyValue costs on exports of 1, 10 and 50 MB, in both export
// formats, against reading the same bytes; and what the lookup costs in time
// and memory on the hostile files the export registry test reads. Writes its
// exports to a temporary folder.
#include "ExportRegistry.h"
#include "KeyValueReader.h"
#include "ResidentGrowth.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using namespace pelmora;

namespace {

const std::string toolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

enum Kind {
    regedit4,
    utf16,
    deepKeys,
    tinyValues,
    keyLineTraps,
    keyLineTrapsUtf16,
    longString,
    longHex
};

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

// UTF-16LE of ASCII text, with CRLF line ends, as the registry editor writes it.
std::string utf16Of(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2 + 2);
    for (const char c : text) {
        if (c == '\n')
            bytes += std::string("\r\0", 2);
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// Keys with a string and a continued hex value each, as exports hold them,
// then the key asked for.
void writeOrdinary(std::ofstream& out, Kind kind, std::size_t bytes)
{
    const auto put = [&](const std::string& text) {
        out << (kind == utf16 ? utf16Of(text) : text);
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

// The key asked for, then lines naming it that hex data runs on over, at
// every distance from where a block of the reader ends; 20 MB of text.
std::string keyLineTrapsText()
{
    std::string text = "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"PATH\"=\"/usr/bin/true\"\n\n";
    for (std::size_t key = 0; text.size() < 20'000'000; ++key)
        text += "[HKEY_LOCAL_MACHINE\\Bulk\\Key" + std::to_string(key) + "]\n\"" +
                std::string(key % 397, 'n') + "\"=hex:01,02,\\\n  03,\\\n" +
                "[HKEY_LOCAL_MACHINE\\" + toolKey + "]\n\"PATH\"=\"trapped\"\n\n";
    return text;
}

// 63 MB of distinct key lines 511 levels deep; 5.6 million tiny values; the
// traps above; one 60 MB string; hex data continued over a million lines.
void writeHostile(std::ofstream& out, Kind kind)
{
    if (kind == keyLineTrapsUtf16) {
        out << "\xFF\xFE" << utf16Of("Windows Registry Editor Version 5.00\n" + keyLineTrapsText());
        return;
    }
    out << "REGEDIT4\n";
    if (kind == keyLineTraps) {
        out << keyLineTrapsText();
        return;
    }
    if (kind == deepKeys) {
        std::string levels;
        for (int level = 1; level < 511; ++level)
            levels += "\\a";
        for (int key = 0; out.tellp() < 63'000'000; ++key)
            out << "[HKEY_USERS\\" << key << levels << "]\n";
        return;
    }
    out << "[HKEY_LOCAL_MACHINE\\" << toolKey << "]\n";
    if (kind == longString) {
        out << "\"PATH\"=\"" << std::string(60'000'000, 'z') << "\"\n";
        return;
    }
    if (kind == longHex) {
        out << "\"PATH\"=hex:";
        for (int line = 0; line < 1'000'000; ++line)
            out << "01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,\\\n  ";
        out << "\n";
        return;
    }
    char name[] = "aaaaa";
    for (int value = 0; value < 5'600'000; ++value) {
        for (int i = 4; i >= 0 && ++name[i] > 'z'; --i)
            name[i] = 'a';
        out << '"' << name << "\"=\"\"\n";
    }
    out << "\"PATH\"=\"/usr/bin/true\"\n";
}

const std::filesystem::path& exportFile(Kind kind, std::size_t megabytes)
{
    static std::map<std::pair<int, std::size_t>, std::filesystem::path> made;
    auto& path = made[{kind, megabytes}];
    if (path.empty()) {
        path = folder() / (std::to_string(kind) + "-" + std::to_string(megabytes) + ".reg");
        std::ofstream out(path, std::ios::binary);
        if (kind == regedit4 || kind == utf16)
            writeOrdinary(out, kind, megabytes * 1'000'000);
        else
            writeHostile(out, kind);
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

void lookup(benchmark::State& state)
{
    const auto& path = exportFile(static_cast<Kind>(state.range(0)), state.range(1));
    platform::ExportRegistry registry(path);
    if (!lookUp(registry, platform::hkeyLocalMachine, toolKey, "PATH"))
        state.SkipWithError("the value was not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(lookUp(registry, platform::hkeyLocalMachine, toolKey, "PATH"));
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
    state.counters["memory_KiB"] =
        lookupMemoryKilobytes(registry, platform::hkeyLocalMachine, toolKey, "PATH");
}

void hostileLookup(benchmark::State& state, Kind kind)
{
    const auto& path = exportFile(kind, 0);
    platform::ExportRegistry registry(path);
    const auto root = kind == deepKeys ? platform::hkeyUsers : platform::hkeyLocalMachine;
    // The deep file's last key, so that the whole file is searched.
    const std::string key = kind == deepKeys ? "missing" : toolKey;
    for (auto _ : state)
        benchmark::DoNotOptimize(lookUp(registry, root, key, "PATH"));
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
    state.counters["memory_KiB"] = lookupMemoryKilobytes(registry, root, key, "PATH");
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
BENCHMARK_CAPTURE(hostileLookup, deep_keys, deepKeys)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileLookup, tiny_values, tinyValues)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileLookup, key_line_traps, keyLineTraps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileLookup, key_line_traps_utf16, keyLineTrapsUtf16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileLookup, long_string, longString)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileLookup, long_hex, longHex)->Unit(benchmark::kMillisecond);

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
