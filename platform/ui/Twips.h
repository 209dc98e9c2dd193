#pragma once

#include <QPoint>
#include <QRect>

namespace pelmora::platform {

// Layouts are given in twips, 1/1440 inch, drawn at 15 to a pixel for a small
// system font. A larger font gets a proportionally larger layout, so every
// text keeps the room it was drawn with.
constexpr double designTwipsPerPixel = 15.0;

// Twips in pixels at the scale of the application's default font against the
// design font: the larger of its line height, with a button's borders around
// it, and its lowercase width, each against the design font's, as the widgets
// draw it on the screen. Measured once at first use, so both windows and every
// position in them share it.
int fontScaledPixels(int twips);
QRect twipsRect(int left, int top, int width, int height);
QPoint twipsPoint(int x, int y);

} // namespace pelmora::platform
