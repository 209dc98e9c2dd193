#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

// Clicks a top-level item of a window's menu bar, by its caption.
inline void clickMenuBarItem(QMainWindow* window, const QString& caption)
{
    QMenuBar* bar = window->menuBar();
    for (QAction* action : bar->actions()) {
        if (action->text() == caption) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
            return;
        }
    }
    QFAIL(qPrintable("no menu item " + caption));
}

// Opens "File" and clicks "exit", as a person does.
inline void clickFileExit(QMainWindow* window)
{
    clickMenuBarItem(window, QStringLiteral("File"));
    QMenu* file = window->menuBar()->actions().first()->menu();
    QTRY_VERIFY(file->isVisible());
    QAction* exit = file->actions().first();
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(exit).center());
}

// Runs the event loop as the program does; true when something ended it with
// exit code 0 within five seconds.
inline bool programEnds(const std::function<void()>& action)
{
    QTimer::singleShot(0, action);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    return QCoreApplication::exec() == 0;
}
