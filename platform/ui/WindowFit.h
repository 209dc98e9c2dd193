#pragma once

#include <QMargins>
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

// The room a window has on a work area of `workArea` with `frame` around it.
// Where the platform tells neither (Wayland gives the whole output and, when
// the compositor draws the title bar, no frame), room is kept for the
// desktop's panels and for a title bar.
QSize roomOnScreen(QSize workArea, QMargins frame, bool platformTellsWorkArea);

// Under a fractional scale Qt asks the window manager for sizes in steps of
// the scale rounded to whole device pixels (2 at 1.5), and the window manager
// rounds a size down to its step, which takes up to a logical pixel from a
// resizable window: the pixels to add so that a size survives that.
int sizeStepSlack(double devicePixelRatio);

} // namespace pelmora::platform
