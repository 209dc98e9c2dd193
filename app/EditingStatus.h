#pragma once

#include <QString>

namespace pelmora::app {

// What a screen reader hears after each editing command, since the list it
// changed keeps no focus of its own to tell.
QString addedStatus(const QString& text, int entries);
QString removedStatus(const QString& text, int entries);
QString nothingRemovedStatus();
QString deletedStatus();
QString repaintedStatus(int entries);

} // namespace pelmora::app
