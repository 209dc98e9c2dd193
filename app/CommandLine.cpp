/*
 * Turns the argument list into either nothing, meaning start, or a finished answer of exit code
 * and text that is returned rather than printed here. QCommandLineParser does the splitting; its
 * complaints and stray arguments go through usageError, which escapes control characters with
 * oneLine and points to --help. Errors are checked before help and version, so a bad argument wins
 * over both.
 */
#include "CommandLine.h"

#include <BuildInfo.h>

#include <QCommandLineParser>

namespace pelmora::app {

namespace {

// An argument may hold a line break; the error stays one line.
QString oneLine(const QString& text)
{
    QString line;
    for (const QChar character : text) {
        // Tab and escape are control characters too. A line feed, value 10, becomes the four
        // characters \x0a, padded to two hex digits.
        if (character.category() == QChar::Other_Control)
            line += QStringLiteral("\\x%1").arg(character.unicode(), 2, 16, QLatin1Char('0'));
        else
            line += character;
    }
    return line;
}

CommandLineExit usageError(const QString& problem)
{
    const QString program = QString::fromUtf8(build::programName);
    // Both values go into one arg() call, so a '%1' typed by the user inside the problem text is
    // not taken for a placeholder.
    return {usageErrorExitCode,
            {},
            QStringLiteral("%1: %2 Try '%1 --help'.\n").arg(program, oneLine(problem))};
}

} // namespace

std::optional<CommandLineExit> readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("%1: %2.").arg(
        QString::fromUtf8(build::applicationTitle), QString::fromUtf8(build::summary).toLower()));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOptions({help, version});
    // "-platform" is then named as the one option it was meant to be.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    // parse() only reports failure; process() would print and end the program itself, leaving no
    // result to return.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (const QStringList stray = parser.positionalArguments(); !stray.isEmpty())
        return usageError(QStringLiteral("Unexpected argument '%1'.").arg(stray.first()));
    if (parser.isSet(help))
        return CommandLineExit{0, parser.helpText(), {}};
    if (parser.isSet(version))
        return CommandLineExit{0,
                               QStringLiteral("%1 %2\n").arg(QString::fromUtf8(build::programName),
                                                             QString::fromUtf8(build::versionText)),
                               {}};
    return std::nullopt;
}

} // namespace pelmora::app
