// The export file as each system opens it, natively and under Wine: only an
// ordinary file within the size cap is read, never past the size it had when
// opened, and from the file that was opened even when another takes its name.

#include "Check.h"
#include "ExportFile.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

using namespace pelmora;
using platform::ExportFile;

namespace {

// What a read of up to `count` bytes at `offset` gives, as text.
std::string readAt(const ExportFile& file, std::uint64_t offset, std::size_t count = 4)
{
    std::array<char, 16> buffer{};
    const auto got = file.read(offset, std::span(buffer).first(count));
    return std::string(got.begin(), got.end());
}

void expectRead(const std::string& label, const std::string& actual, const std::string& expected)
{
    std::printf("%s: \"%s\"\n", label.c_str(), actual.c_str());
    check::expect(actual == expected, label);
}

void write(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void expectNoFile(const std::string& label, const std::filesystem::path& path)
{
    expectRead(label, readAt(ExportFile(path), 0), "");
}

// A pipe that nobody writes to: reading it would wait for ever.
void expectPipeRefused(const std::filesystem::path& folder)
{
#ifdef _WIN32
    const std::wstring name = L"\\\\.\\pipe\\pelmora-export-" + folder.filename().wstring();
    const HANDLE pipe =
        CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 512, 512, 0, nullptr);
    check::expect(pipe != INVALID_HANDLE_VALUE, "a named pipe made");
    expectNoFile("named pipe", name);
    CloseHandle(pipe);
#else
    const auto pipe = folder / "pipe.reg";
    check::expect(mkfifo(pipe.c_str(), 0600) == 0, "a FIFO made");
    expectNoFile("named pipe", pipe);
#endif
}

} // namespace

int main()
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("pelmora-export-file-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    const auto path = folder / "hklm.reg";

    expectNoFile("missing file", folder / "missing.reg");
    expectNoFile("folder", folder);
#ifdef _WIN32
    expectNoFile("device", "NUL");
#else
    expectNoFile("device", "/dev/zero");
#endif
    expectPipeRefused(folder);

    write(path, "0123456789");
    {
        const ExportFile file(path);
        expectRead("read at the start", readAt(file, 0), "0123");
        expectRead("read in the middle", readAt(file, 3), "3456");
        expectRead("read up to the end", readAt(file, 8), "89");
        expectRead("read at the end", readAt(file, 10), "");
        expectRead("read past the end", readAt(file, 1000), "");

        // Grown after the open: only the size it had then is read.
        std::ofstream(path, std::ios::binary | std::ios::app) << "abc";
        expectRead("read of a file grown since", readAt(file, 8), "89");

        std::filesystem::remove(path);
        expectRead("read of a file removed since", readAt(file, 4), "4567");
    }
#ifndef _WIN32
    // Wine refuses to rename a file over one that is open.
    {
        write(path, "0123456789");
        const ExportFile file(path);
        const auto other = folder / "other.reg";
        write(other, "new file");
        std::filesystem::rename(other, path);
        expectRead("read of a file replaced since", readAt(file, 0), "0123");
        expectRead("the file now under the name", readAt(ExportFile(path), 0), "new ");
    }
#endif

    write(path, "REGEDIT4\n");
    std::filesystem::resize_file(path, ExportFile::maxSize);
    expectRead("file of the largest size", readAt(ExportFile(path), 0), "REGE");
    std::filesystem::resize_file(path, ExportFile::maxSize + 1);
    expectNoFile("file over the largest size", path);

    std::filesystem::remove_all(folder);
    return check::finish();
}
