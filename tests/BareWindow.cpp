// The yardstick for the program's start-up: a Qt main window with the same
// menu bar and nothing else, at the size given as WIDTH HEIGHT (the program's
// own window, so that both fill and send the same pixels).

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare window"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    QObject::connect(file->addAction(QStringLiteral("exit")), &QAction::triggered, &application,
                     &QCoreApplication::quit);
    window.menuBar()->addAction(QStringLiteral("About"));
    if (const QStringList size = QCoreApplication::arguments().mid(1); size.size() == 2)
        window.setFixedSize(size[0].toInt(), size[1].toInt());
    window.show();
    return QApplication::exec();
}
