// Starts a real helper program the way the launcher does, from paths with
// blanks in them, and checks that every failure to start is reported, a child
// killed before its exec included, that the program is handed nothing but its
// standard descriptors and default signals, and that the launcher starts
// nothing from the current directory nor what a NUL would cut a path down to.

#include "Check.h"
#include "FileLookup.h"
#include "KeyValueReader.h"
#include "MessageDialog.h"
#include "ProcessStarter.h"
#include "Registry.h"
#include "StartedProgram.h"
#include "SysInfoLauncher.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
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

// A path that a NUL cuts short to the given one.
std::string cutByNul(const fs::path& path, const std::string& after)
{
    return utf8(path) + std::string(1, '\0') + after;
}

#ifndef _WIN32
std::string contents(const fs::path& file)
{
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// What this process may have been handed itself and must not pass on: a
// descriptor without close-on-exec, signals ignored (as a shell leaves them
// for a background job) and signals blocked. Returns the descriptors the
// started program should see, the standard ones this process has open.
std::string handOnBadInheritance()
{
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int inheritable = fcntl(devNull, F_DUPFD, 10); // the copy has no close-on-exec
    close(devNull);
    check::expect(inheritable >= 10 && fcntl(inheritable, F_GETFD) == 0,
                  "an inheritable descriptor is open before the start");
    for (const int ignored : {SIGINT, SIGQUIT, SIGPIPE})
        std::signal(ignored, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigaddset(&blocked, SIGTERM);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);

    std::string standard;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == 0)
            standard += (standard.empty() ? "" : " ") + std::to_string(fd);
    }
    return standard;
}

void expectNothingInherited(const fs::path& program, const std::string& standardDescriptors)
{
    const std::string report = contents(check::ranMarker(program));
    std::printf("the started program reports:\n%s", report.c_str());
    check::expect(report.find("descriptors: " + standardDescriptors + "\n") != std::string::npos,
                  "the program gets the standard descriptors only");
    check::expect(report.find("SigIgn:\t0000000000000000\n") != std::string::npos,
                  "the program ignores no signal");
    check::expect(report.find("SigBlk:\t0000000000000000\n") != std::string::npos,
                  "the program blocks no signal");
}

// Starts the program from a child of this test under a system call filter
// that kills whatever calls setsid(), as a sandbox's filter kills a process
// at a call it forbids. The starter's own child makes that call on its way to
// the exec, so it dies before the exec without a word. Returns whether the
// start was reported as failed.
bool startRefusedWhenKilledBeforeExec(const std::string& path)
{
    const pid_t sandboxed = fork();
    if (sandboxed < 0)
        return false;
    if (sandboxed == 0) {
        // The test makes native system calls only, so the number alone is checked.
        sock_filter killSetsid[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_setsid, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog filter{static_cast<unsigned short>(std::size(killSetsid)), killSetsid};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
            _exit(2);
        platform::NativeProcessStarter starter;
        _exit(starter.start(path) ? 0 : 1);
    }
    int status = 0;
    while (waitpid(sandboxed, &status, 0) < 0 && errno == EINTR) {
    }
    check::expect(!WIFEXITED(status) || WEXITSTATUS(status) != 2,
                  "a system call filter could be set up");
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Processes whose parent is this one, zombies included, as /proc lists them.
int childrenLeft()
{
    const std::string self = std::to_string(getpid());
    int children = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string stat = contents(entry.path() / "stat");
        // "pid (name) state ppid ...", where the name may hold blanks and ")".
        const auto afterName = stat.rfind(')');
        if (afterName == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(afterName + 1));
        std::string state;
        std::string parent;
        fields >> state >> parent;
        children += parent == self;
    }
    return children;
}
#endif

// String values by key path and value name, enough to feed the launcher.
class StandInRegistry final : public platform::Registry {
public:
    std::map<std::pair<std::string, std::string>, std::string> values;

    platform::OpenedKey openKey(platform::RegistryRoot, const std::string& path,
                                std::uint32_t) override
    {
        const bool known = std::any_of(values.begin(), values.end(), [&](const auto& value) {
            return value.first.first == path;
        });
        if (!known)
            return {platform::registry_code::fileNotFound, 0};
        openKeys_.push_back(path);
        return {platform::registry_code::success, openKeys_.size()};
    }

    platform::QueriedValue queryValue(platform::RegistryHandle key, const std::string& name,
                                      std::span<unsigned char> data) override
    {
        const auto found = values.find({openKeys_.at(key - 1), name});
        if (found == values.end())
            return {platform::registry_code::fileNotFound, 0, 0};
        const std::string& text = found->second;
        const auto size = static_cast<std::uint32_t>(text.size() + 1);
        if (size > data.size())
            return {platform::registry_code::moreData, platform::regSz, size};
        std::copy(text.begin(), text.end(), data.begin());
        data[text.size()] = 0;
        return {platform::registry_code::success, platform::regSz, size};
    }

    long closeKey(platform::RegistryHandle) override { return platform::registry_code::success; }

private:
    std::vector<std::string> openKeys_;
};

class CountedMessages final : public platform::MessageDialog {
public:
    std::vector<std::string> shown;
    void show(const std::string& text) override { shown.push_back(text); }
};

struct Planted {
    std::string label;
    std::optional<std::string> toolPath;   // "PATH", when there is one
    std::optional<std::string> toolFolder; // "MSINFO", when there is one
    // The file, relative to the current directory, that a relative name would
    // start; empty where planting it would mean writing outside the test's folder.
    fs::path file;
    bool starts;
};

// Relative names against a current directory holding the files they name,
// absolute names that a NUL cuts short to such a file (the folder's from two
// zero bytes, of which the reader keeps one), and, as a control, absolute
// names of files in the same folder.
std::vector<Planted> plantedCases(const fs::path& current)
{
#ifdef _WIN32
    const std::string drive = utf8(current.root_name());
    return {
        {"an empty folder, the root of the current drive", std::nullopt, "", {}, false},
        {"a drive without a backslash", std::nullopt, drive, {}, false},
        {"a relative folder", std::nullopt, "tools", "tools\\MSINFO32.EXE", false},
        {"a relative PATH", "marker.exe", std::nullopt, "marker.exe", false},
        {"a relative PATH into a folder", "bin\\marker.exe", std::nullopt, "bin\\marker.exe",
         false},
        {"a PATH relative to the current drive", drive + "drive.exe", std::nullopt, "drive.exe",
         false},
        {"a PATH a NUL cuts short", cutByNul(current / "cut.exe", "x"), std::nullopt, "cut.exe",
         false},
        {"a folder a NUL cuts short", std::nullopt, cutByNul(current / "cut folder.exe", ""),
         "cut folder.exe", false},
        {"an absolute PATH", utf8(current / "full.exe"), std::nullopt, "full.exe", true},
        {"an absolute folder", std::nullopt, utf8(current / "found"), "found\\MSINFO32.EXE", true},
    };
#else
    return {
        {"an empty folder, \\MSINFO32.EXE", std::nullopt, "", "\\MSINFO32.EXE", false},
        {"a relative folder", std::nullopt, "tools", "tools\\MSINFO32.EXE", false},
        {"a relative PATH", "marker", std::nullopt, "marker", false},
        {"a relative PATH into a folder", "bin/marker", std::nullopt, "bin/marker", false},
        {"a PATH a NUL cuts short", cutByNul(current / "cut", "x"), std::nullopt, "cut", false},
        {"a folder a NUL cuts short", std::nullopt, cutByNul(current / "cut folder", ""),
         "cut folder", false},
        {"an absolute PATH", utf8(current / "full"), std::nullopt, "full", true},
        {"an absolute folder", std::nullopt, utf8(current / "found"), "found\\MSINFO32.EXE", true},
    };
#endif
}

// The launcher with the real file lookup and process start, from a current
// directory full of files that a relative name would start.
void runPlantedCases(const fs::path& helper, const fs::path& current)
{
    fs::create_directories(current);
    const fs::path before = fs::current_path();
    fs::current_path(current);
    const std::vector<Planted> rows = plantedCases(current);
    for (const Planted& row : rows) {
        if (row.file.empty())
            continue;
        fs::create_directories((current / row.file).parent_path());
        fs::copy_file(helper, current / row.file);
    }

    const platform::NativeFileLookup files;
    platform::NativeProcessStarter starter;
    for (const Planted& row : rows) {
        StandInRegistry registry;
        if (row.toolPath)
            registry.values[{"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH"}] = *row.toolPath;
        if (row.toolFolder)
            registry.values[{"SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO"}] =
                *row.toolFolder;
        const sysinfo::KeyValueReader reader(registry);
        CountedMessages messages;
        sysinfo::SysInfoLauncher(reader, files, starter, messages).StartSysInfo();
        const std::vector<std::string> expected =
            row.starts ? std::vector<std::string>{}
                       : std::vector<std::string>{"System Information Is Unavailable At This Time"};
        std::printf("%s: %zu message(s)\n", row.label.c_str(), messages.shown.size());
        check::expect(messages.shown == expected,
                      row.label + (row.starts ? ": no message" : ": the message, once"));
    }

    for (const Planted& row : rows) {
        if (row.starts)
            check::expect(
                appearsWithin(check::ranMarker(current / row.file), std::chrono::seconds(20)),
                row.label + ": started");
    }
    for (const Planted& row : rows) {
        if (!row.starts && !row.file.empty())
            check::expect(!check::wasStarted(current / row.file),
                          row.label + ": nothing started from the current directory");
    }
    fs::current_path(before);
}

#ifndef _WIN32
// Ten clicks that fail to start a tool and ten that start one, through the
// launcher with the real file lookup and process start: none may leave a
// child of this process behind.
void expectNoChildLeft(const fs::path& tool, const fs::path& folder)
{
    const platform::NativeFileLookup files;
    platform::NativeProcessStarter starter;
    CountedMessages messages;
    for (const fs::path& path : {folder / "nowhere" / "tool", tool}) {
        StandInRegistry registry;
        registry.values[{"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH"}] = utf8(path);
        const sysinfo::KeyValueReader reader(registry);
        for (int click = 0; click < 10; ++click)
            sysinfo::SysInfoLauncher(reader, files, starter, messages).StartSysInfo();
    }
    check::expect(messages.shown.size() == 10, "ten failed starts, each with the message");
    const int left = childrenLeft();
    std::printf("children left after ten failed and ten good starts: %d\n", left);
    check::expect(left == 0, "no child is left after failed and good starts");
}
#endif

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s HELPER\n", argv[0]);
        return 2;
    }
    const std::string helperArgument = argv[1];
    const fs::path helper =
        fs::absolute(fs::path(std::u8string(helperArgument.begin(), helperArgument.end())));
    const fs::path root =
        fs::temp_directory_path() / ("pelmora-start-" + std::to_string(std::random_device{}()));
    const fs::path folder = root / "Program Files";
    fs::create_directories(folder);

    // A decoy where a command line split at the blank would look first.
    const fs::path decoy = root / "Program.exe";
    const fs::path tool = folder / "marker helper.exe";
    fs::copy_file(helper, decoy);
    fs::copy_file(helper, tool);

#ifndef _WIN32
    const std::string standardDescriptors = handOnBadInheritance();
#endif
    platform::NativeProcessStarter starter;
    const std::error_code started = starter.start(utf8(tool));
    check::expect(!started, "starts the program at a path with blanks: " + started.message());
    check::expect(appearsWithin(check::ranMarker(tool), std::chrono::seconds(20)),
                  "the program at the full path ran");
    check::expect(!check::wasStarted(decoy), "the path was not split at its blank");
#ifndef _WIN32
    expectNothingInherited(tool, standardDescriptors);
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

    // Programs that would run, were the start not refused.
    const fs::path cutShort = folder / "cut short.exe";
    fs::copy_file(helper, cutShort);
#ifndef _WIN32
    const fs::path killedBeforeExec = folder / "killed before exec.exe";
    fs::copy_file(helper, killedBeforeExec);
#endif

    struct Failure {
        const char* label;
        std::string path;
    };
    const Failure failures[] = {
        {"a missing file", utf8(folder / "missing.exe")},
        {"a folder", utf8(folder)},
        {"a file that is no program", utf8(text)},
        {"an empty path", ""},
        {"a path a NUL cuts short to a program", cutByNul(cutShort, "x")},
#ifndef _WIN32
        {"a file without execute permission", utf8(notExecutable)},
#endif
    };
    for (const Failure& failure : failures) {
        const std::error_code error = starter.start(failure.path);
        std::printf("%s: %s\n", failure.label, error ? "refused" : "started");
        check::expect(static_cast<bool>(error),
                      std::string("reports an error for ") + failure.label);
    }
#ifndef _WIN32
    check::expect(startRefusedWhenKilledBeforeExec(utf8(killedBeforeExec)),
                  "reports an error when the child is killed before its exec");
#endif
    check::expect(!check::wasStarted(cutShort), "the program a NUL cuts the path to did not run");
#ifndef _WIN32
    check::expect(!check::wasStarted(killedBeforeExec),
                  "the program whose starter was killed did not run");
#endif

    const platform::NativeFileLookup files;
    check::expect(files.isRegularFile(utf8(tool)), "file lookup finds the program");
    check::expect(!files.isRegularFile(utf8(folder)), "file lookup takes no folder for a file");
    check::expect(!files.isRegularFile(utf8(folder / "missing.exe")),
                  "file lookup misses a missing file");
    check::expect(!files.isRegularFile(""), "file lookup finds nothing for an empty name");
    check::expect(!files.isRegularFile(cutByNul(tool, "x")),
                  "file lookup finds nothing for a name a NUL cuts short to a file");

#ifndef _WIN32
    expectNoChildLeft(tool, folder);
#endif
    runPlantedCases(helper, root / "current");

    std::error_code ignored;
    fs::remove_all(root, ignored);
    return check::finish();
}
