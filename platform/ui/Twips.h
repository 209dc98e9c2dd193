#pragma once

#include <QPoint>
#include <QRect>

namespace pelmora::platform {

// Layouts are given in twips, 1/1440 inch: 15 to a device-independent pixel.
constexpr int twipsPerPixel = 15;

constexpr int pixels(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

constexpr QPoint twipsPoint(int x, int y)
{
    return {pixels(x), pixels(y)};
}

} // namespace pelmora::platform
