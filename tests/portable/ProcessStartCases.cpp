// Starts a real helper program the way the launcher does, from paths with
// blanks in them, and checks that every failure to start is reported.

#include "Check.h"
#include "FileLookup.h"
#include "ProcessStarter.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#ifndef _WIN32
#include <cerrno>
#include <sys/wait.h>
#endif

namespace fs = std::filesystem;
using namespace pelmora;

namespace {

std::string utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

bool appearsWithin(const fs::path& file, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(file))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

fs::path ranMarker(const fs::path& program)
{
    return fs::path(program.native() + fs::path::string_type(fs::path(".ran").native()));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s HELPER\n", argv[0]);
        return 2;
    }
    const std::string helperArgument = argv[1];
    const fs::path helper(std::u8string(helperArgument.begin(), helperArgument.end()));
    const fs::path root =
        fs::temp_directory_path() / ("pelmora-start-" + std::to_string(std::random_device{}()));
    const fs::path folder = root / "Program Files";
    fs::create_directories(folder);

    // A decoy where a command line split at the blank would look first.
    const fs::path decoy = root / "Program.exe";
    const fs::path tool = folder / "marker helper.exe";
    fs::copy_file(helper, decoy);
    fs::copy_file(helper, tool);

    platform::NativeProcessStarter starter;
    const std::error_code started = starter.start(utf8(tool));
    check::expect(!started, "starts the program at a path with blanks: " + started.message());
    check::expect(appearsWithin(ranMarker(tool), std::chrono::seconds(20)),
                  "the program at the full path ran");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    check::expect(!fs::exists(ranMarker(decoy)), "the path was not split at its blank");
#ifndef _WIN32
    errno = 0;
    check::expect(waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD,
                  "no child is left behind to become a zombie");
#endif

    const fs::path text = folder / "notes.exe";
    std::ofstream(text) << "just some text\n";
    fs::permissions(text, fs::perms::owner_all, fs::perm_options::add);
    const fs::path notExecutable = folder / "not executable.exe";
    fs::copy_file(helper, notExecutable);
    fs::permissions(notExecutable,
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::remove);

    struct Failure {
        const char* label;
        fs::path path;
    };
    const Failure failures[] = {
        {"a missing file", folder / "missing.exe"},
        {"a folder", folder},
        {"a file that is no program", text},
        {"an empty path", fs::path()},
#ifndef _WIN32
        {"a file without execute permission", notExecutable},
#endif
    };
    for (const Failure& failure : failures) {
        const std::error_code error = starter.start(utf8(failure.path));
        std::printf("%s: %s\n", failure.label, error ? "refused" : "started");
        check::expect(static_cast<bool>(error),
                      std::string("reports an error for ") + failure.label);
    }

    const platform::NativeFileLookup files;
    check::expect(files.isRegularFile(utf8(tool)), "file lookup finds the program");
    check::expect(!files.isRegularFile(utf8(folder)), "file lookup takes no folder for a file");
    check::expect(!files.isRegularFile(utf8(folder / "missing.exe")),
                  "file lookup misses a missing file");
    check::expect(!files.isRegularFile(""), "file lookup finds nothing for an empty name");

    std::error_code ignored;
    fs::remove_all(root, ignored);
    return check::finish();
}
