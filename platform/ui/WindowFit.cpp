#include "WindowFit.h"

#include <algorithm>
#include <cmath>

namespace pelmora::platform {

namespace {

// The tallest panels of the desktops people run: Plasma's 44 px panel
// (GNOME's top bar is 32 px), and a title bar as tall as GNOME's and Qt's
// own (33 px; sway's is 25 px, Plasma's 29 px).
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

} // namespace pelmora::platform

namespace pelmora::platform {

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
    return static_cast<int>(std::ceil(step / devicePixelRatio - 1e-9)) - 1;
}

} // namespace pelmora::platform
