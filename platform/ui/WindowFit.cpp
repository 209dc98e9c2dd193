#include "WindowFit.h"

namespace pelmora::platform {

WindowFit fitWindow(QSize layout, QSize room, QSize scrollBars)
{
    if (layout.width() <= room.width() && layout.height() <= room.height())
        return {layout, layout, true};
    bool tooHigh = layout.height() > room.height();
    bool tooWide = layout.width() + (tooHigh ? scrollBars.width() : 0) > room.width();
    // The horizontal bar may leave too little height in turn, and its
    // vertical bar too little width.
    tooHigh = layout.height() + (tooWide ? scrollBars.height() : 0) > room.height();
    tooWide = layout.width() + (tooHigh ? scrollBars.width() : 0) > room.width();
    const QSize maximum =
        layout + QSize(tooHigh ? scrollBars.width() : 0, tooWide ? scrollBars.height() : 0);
    return {maximum.boundedTo(room).expandedTo(QSize(0, 0)), maximum, false};
}

} // namespace pelmora::platform
