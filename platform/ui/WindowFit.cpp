#include "WindowFit.h"

#include <algorithm>
#include <cmath>

namespace pelmora::platform {

namespace {

// The tallest panel of the desktops people run, Plasma's default 44 px
// (GNOME's top bar is 32 px), and a title bar as tall as Qt's own with its
// border (30 and 3 px; sway's is 25 px).
constexpr int untoldPanels = 44;
constexpr int untoldTitleBar = 33;

} // namespace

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

QSize roomOnScreen(QSize workArea, QMargins frame, bool platformTellsWorkArea)
{
    if (platformTellsWorkArea)
        return workArea.shrunkBy(frame);
    if (frame.isNull())
        frame.setTop(untoldTitleBar);
    return (workArea - QSize(0, untoldPanels)).shrunkBy(frame);
}

int sizeStepSlack(double devicePixelRatio)
{
    const double step = std::max(1.0, std::round(devicePixelRatio));
    return static_cast<int>(std::ceil(step / devicePixelRatio)) - 1;
}

} // namespace pelmora::platform
