#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pelmora::app {

// What the program prints and returns instead of starting.
struct CommandLineExit {
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

inline constexpr int usageErrorExitCode = 2;

// Reads the program's arguments, its own name first. Nothing means start as
// usual; --help and --version print to standard output and exit 0; any other
// argument gets a one-line error naming it and exit code 2.
std::optional<CommandLineExit> readCommandLine(const QStringList& arguments);

} // namespace pelmora::app
