#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace pelmora::app {

// A message Qt gave while the window system was starting.
struct StartMessage {
    QtMsgType type = QtDebugMsg;
    QString category;
    QString text;
};

// The one line that says why the window system could not start, when Qt gave
// up with the fatal message: the platform plugins' own warnings and every
// critical message given before it, else the fatal message itself, each on
// one line, joined by "; ".
QString startFailureLine(const QString& programName, const QList<StartMessage>& earlier,
                         const QString& fatal);

} // namespace pelmora::app
