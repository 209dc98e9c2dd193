#pragma once

#include <QSize>

namespace pelmora::platform {

// How a window whose layout needs `layout` pixels opens where `room` pixels
// are left for it (the work area of its screen less the window's frame).
struct WindowFit {
    QSize size;    // the size it opens at
    QSize maximum; // the largest it can be made: the layout, and the scroll bars it still has
    bool fixed;    // the layout fits: its own size, no scroll bars, not resizable
};

// When the layout does not fit, the window takes what room there is and
// scrolls the layout, unchanged, in the direction it is cut; a scroll bar
// along one edge takes its width from the other direction, which may then
// be cut as well. `scrollBars` holds the width of a vertical bar and the
// height of a horizontal one.
WindowFit fitWindow(QSize layout, QSize room, QSize scrollBars);

} // namespace pelmora::platform
