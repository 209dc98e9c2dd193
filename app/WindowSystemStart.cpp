#include "WindowSystemStart.h"

#include "StartFailure.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>

namespace pelmora::app {

namespace {

// A context's texts may be null, which a handler tells from empty: the
// default one prints no category for a null one, and ": " for an empty one.
std::optional<QByteArray> copied(const char* text)
{
    return text ? std::optional<QByteArray>(text) : std::nullopt;
}

const char* data(const std::optional<QByteArray>& text)
{
    return text ? text->constData() : nullptr;
}

struct HeldMessage {
    StartMessage message;
    std::optional<QByteArray> file;
    int line = 0;
    std::optional<QByteArray> function;
    std::optional<QByteArray> category;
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
        lock.unlock();
        previous(type, context, text);
        return;
    }
    if (type != QtFatalMsg) {
        held.append({{type, QString::fromUtf8(context.category), text},
                     copied(context.file),
                     context.line,
                     copied(context.function),
                     copied(context.category)});
        return;
    }
    QList<StartMessage> earlier;
    for (const HeldMessage& message : std::as_const(held))
        earlier.append(message.message);
    std::fputs(startFailureLine(startProgramName, earlier, text).toLocal8Bit().constData(), stderr);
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
        passedOn.swap(held);
        previous = previousHandler;
    }
    for (const HeldMessage& message : std::as_const(passedOn)) {
        const QMessageLogContext context(data(message.file), message.line, data(message.function),
                                         data(message.category));
        previous(message.message.type, context, message.message.text);
    }
}

} // namespace pelmora::app
