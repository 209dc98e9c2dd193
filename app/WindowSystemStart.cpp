/*
 * Puts a message handler in place for the length of a scope and stores what arrives. Leaving the
 * scope restores the earlier handler and replays the stored messages; a fatal message before then
 * prints the failure line and ends the process.
 */
#include "WindowSystemStart.h"

#include "StartFailure.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace pelmora::app {

namespace {

// Owns copies of the context's strings, since the context carries bare pointers that need not
// outlast the handler call.
struct HeldMessage {
    StartMessage message;
    QByteArray file;
    int line = 0;
    QByteArray function;
    QByteArray category;
};

// A message handler is a plain function, and messages may come from any
// thread: the state of the one start lives here, behind one lock.
std::recursive_mutex startMutex;
bool holding = false;
QString startProgramName;
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> held;

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::unique_lock lock(startMutex);
    if (!holding) {
        // Came while the start was ending.
        const QtMessageHandler previous = previousHandler;
        // Released first, so the other handler never runs under this lock.
        lock.unlock();
        previous(type, context, text);
        return;
    }
    if (type != QtFatalMsg) {
        held.append({{type, QString::fromUtf8(context.category), text},
                     QByteArray(context.file),
                     context.line,
                     QByteArray(context.function),
                     QByteArray(context.category)});
        return;
    }
    QList<StartMessage> earlier;
    for (const HeldMessage& message : std::as_const(held))
        earlier.append(message.message);
    std::fputs(startFailureLine(startProgramName, earlier, text).toLocal8Bit().constData(), stderr);
    // std::_Exit need not flush open streams, so the line is pushed out first.
    std::fflush(stderr);
    // Qt is half made: none of its destructors may run.
    std::_Exit(1);
}

} // namespace

WindowSystemStart::WindowSystemStart(const QString& programName)
{
    const std::lock_guard lock(startMutex);
    holding = true;
    startProgramName = programName;
    // Installed under the lock: a message from another thread waits in hold until previousHandler
    // is set.
    previousHandler = qInstallMessageHandler(hold);
}

WindowSystemStart::~WindowSystemStart()
{
    QList<HeldMessage> passedOn;
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(startMutex);
        qInstallMessageHandler(previousHandler);
        holding = false;
        // Taken out under the lock and replayed after it is released, leaving the list empty for a
        // later start.
        passedOn.swap(held);
        previous = previousHandler;
    }
    for (const HeldMessage& message : std::as_const(passedOn)) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        previous(message.message.type, context, message.message.text);
    }
}

} // namespace pelmora::app
