#include "Twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace pelmora::platform {

namespace {

// The 8-point system font at 96 dpi the layout was drawn for: a 13 px line,
// and 135 px for the 26 lowercase letters side by side. The lowercase letters
// rather than the whole alphabet, because nearly every text of the program is
// lowercase, and that is where today's fonts outgrow the design font most.
constexpr double designLineHeight = 13.0;
constexpr double designLowercaseWidth = 135.0;

// A push button draws at least a one-pixel border above and below its text.
constexpr double buttonBorders = 2.0;

// How much larger than the design font the given font is, drawn on `device`.
double fontScale(const QFont& font, QPaintDevice* device)
{
    const QFontMetricsF metrics(font, device);
    // The smallest buttons are one design line high: a line of this font
    // and the button's borders must fit there.
    const double byHeight = (metrics.height() + buttonBorders) / designLineHeight;
    const double byWidth = metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyz")) /
                           designLowercaseWidth;
    return std::max(byHeight, byWidth);
}

// Measured as the widgets draw the font: on a widget, at the resolution of
// the screen the windows open on. Measured with no device, the font takes
// Qt's default resolution, which under Wayland is not the screen's.
double layoutScale()
{
    static const double scale = [] {
        QWidget onScreen;
        return fontScale(QApplication::font(), &onScreen);
    }();
    return scale;
}

} // namespace

int fontScaledPixels(int twips)
{
    return static_cast<int>(std::lround(twips * layoutScale() / designTwipsPerPixel));
}

QRect twipsRect(int left, int top, int width, int height)
{
    return {fontScaledPixels(left), fontScaledPixels(top), fontScaledPixels(width),
            fontScaledPixels(height)};
}

QPoint twipsPoint(int x, int y)
{
    return {fontScaledPixels(x), fontScaledPixels(y)};
}

} // namespace pelmora::platform
