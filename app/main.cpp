#include "Form1.h"

#include <BuildInfo.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(pelmora::build::applicationTitle));
    pelmora::app::Form1 window;
    window.show();
    return QApplication::exec();
}
