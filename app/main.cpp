#include "FileLookup.h"
#include "Form1.h"
#include "ProcessStarter.h"
#include "SystemRegistry.h"

#include <BuildInfo.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(pelmora::build::applicationTitle));
    const auto registry = pelmora::platform::systemRegistry();
    const pelmora::platform::NativeFileLookup files;
    pelmora::platform::NativeProcessStarter starter;
    pelmora::app::Form1 window({*registry, files, starter});
    window.show();
    return QApplication::exec();
}
