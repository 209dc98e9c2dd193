/*
 * Picks the reasons for a failed start out of the earlier messages and joins them into one line.
 */
#include "StartFailure.h"

#include <QStringList>

namespace pelmora::app {

namespace {

// Warnings of these categories are the platform plugins' reasons.
bool isPlatformCategory(const QString& category)
{
    // The dot keeps the match to whole category names: "qt.qpa.plugin" passes, "qt.qpaint" does
    // not.
    return category == QLatin1String("qt.qpa") || category.startsWith(QLatin1String("qt.qpa."));
}

bool isReason(const StartMessage& message)
{
    return message.type == QtCriticalMsg ||
           (message.type == QtWarningMsg && isPlatformCategory(message.category));
}

} // namespace

QString startFailureLine(const QString& programName, const QList<StartMessage>& earlier,
                         const QString& fatal)
{
    QStringList reasons;
    for (const StartMessage& message : earlier) {
        // Folds line breaks and runs of spaces, so repeats that differ only in spacing count as
        // one.
        const QString reason = message.text.simplified();
        if (isReason(message) && !reason.isEmpty() && !reasons.contains(reason))
            reasons.append(reason);
    }
    if (reasons.isEmpty())
        reasons.append(fatal.simplified());
    // Both values go in with one call, so a "%2" inside the program name is not taken for a
    // placeholder.
    return QStringLiteral("%1: cannot start the window system: %2\n")
        .arg(programName, reasons.join(QLatin1String("; ")));
}

} // namespace pelmora::app
