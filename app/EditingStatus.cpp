/*
 * Builds short status sentences from the values passed in, without looking at any list. The count
 * is worded as given: for "helo" and 2, removedStatus returns "helo removed, 2 entries".
 */
#include "EditingStatus.h"

namespace pelmora::app {

namespace {

// An empty entry is a real entry; its name must not vanish from the message.
QString entryName(const QString& text)
{
    // Only a text of length zero is replaced; one made of spaces passes unchanged.
    return text.isEmpty() ? QStringLiteral("empty entry") : text;
}

QString entryCount(int entries)
{
    // Zero and one have wordings of their own, so a single entry does not read "1 entries".
    if (entries == 0)
        return QStringLiteral("no entries");
    if (entries == 1)
        return QStringLiteral("1 entry");
    return QStringLiteral("%1 entries").arg(entries);
}

} // namespace

QString addedStatus(const QString& text, int entries)
{
    return entryName(text) + QStringLiteral(" added, ") + entryCount(entries);
}

QString removedStatus(const QString& text, int entries)
{
    return entryName(text) + QStringLiteral(" removed, ") + entryCount(entries);
}

QString nothingRemovedStatus()
{
    return QStringLiteral("nothing selected, nothing removed");
}

QString deletedStatus()
{
    return QStringLiteral("all entries deleted");
}

QString repaintedStatus(int entries)
{
    return QStringLiteral("list repainted, ") + entryCount(entries);
}

} // namespace pelmora::app
