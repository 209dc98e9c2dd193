#include "CommandLine.h"
#include "FileLookup.h"
#include "MainWindow.h"
#include "PreferredPlatform.h"
#include "ProcessStarter.h"
#include "StandardDescriptors.h"
#include "SystemRegistry.h"
#include "WholeDeviceScale.h"
#include "WholeGlyphs.h"
#include "WindowStyle.h"
#include "WindowSystemStart.h"
#ifdef _WIN32
#include "RunningMark.h"
#endif

#include <BuildInfo.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <csignal>
#include <cstdio>
#include <optional>

namespace {

using pelmora::build::applicationId;
using pelmora::build::programName;

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Reads the arguments before any window system is touched, so --help and
// --version need no display. Gives the exit code when the program is not to start.
std::optional<int> commandLineExitCode(int& argc, char* argv[])
{
    // Decodes the arguments and names the program in the help's usage line;
    // gone before the QApplication comes.
    const QCoreApplication core(argc, argv);
    const auto exit = pelmora::app::readCommandLine(QCoreApplication::arguments());
    if (!exit)
        return std::nullopt;
    print(stdout, exit->standardOutput);
    print(stderr, exit->standardError);
    return exit->exitCode;
}

// The icon built in, each size read as the PNG it is. The desktop's menus
// and launchers find the installed copy through the menu entry; a lookup in
// the icon theme here took longer than building the whole main window. Only
// the sizes window managers draw are built in: every size is decoded and
// sent to the X server before the window first shows.
QIcon applicationIcon()
{
    QIcon icon;
    for (const QFileInfo& file : QDir(QStringLiteral(":/icons")).entryInfoList())
        icon.addPixmap(QPixmap::fromImage(QImage(file.filePath(), "PNG")));
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    // First of all, so that no connection or warning lands on a standard
    // descriptor the program was started without.
    if (!pelmora::platform::openClosedStandardDescriptors())
        return 1;
#ifdef SIGPIPE
    // A closed standard error must not end the program at its first warning.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // With no argument there is nothing to read.
    if (argc > 1) {
        if (const auto exitCode = commandLineExitCode(argc, argv))
            return *exitCode;
    }

#ifdef _WIN32
    const pelmora::platform::RunningMark runningMark(applicationId);
#endif
    // Qt alone judges whether a window system starts; a failure is one line.
    std::optional<pelmora::app::WindowSystemStart> windowSystemStart(
        std::in_place, QString::fromUtf8(programName));
    pelmora::platform::useWholeDeviceScale();
    const QByteArray platform = pelmora::app::preferredPlatform(pelmora::app::sessionEnvironment());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication application(argc, argv);
    pelmora::platform::keepGlyphsWhole();
    // The programs it starts make their own choice.
    if (!platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QString::fromUtf8(pelmora::build::applicationTitle));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(applicationId));
    QApplication::setWindowIcon(applicationIcon());
    pelmora::platform::useWindowStyle();
    const auto registry = pelmora::platform::systemRegistry();
    const pelmora::platform::NativeFileLookup files;
    pelmora::platform::NativeProcessStarter starter;
    pelmora::app::MainWindow window({*registry, files, starter});
    // Some platforms fail only at the first window.
    window.show();
    windowSystemStart.reset();
    return QApplication::exec();
}
