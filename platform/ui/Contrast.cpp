/*
 * Reduces each colour to a single luminance, ignoring alpha, and divides the lighter by the
 * darker.
 */
#include "Contrast.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace pelmora::platform {

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        // Undoes the sRGB encoding, since the weights below apply to linear light: a channel of
        // 0.5 becomes about 0.214.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    // By value: std::minmax of two temporaries hands back dangling references.
    const double firstLuminance = relativeLuminance(first);
    const double secondLuminance = relativeLuminance(second);
    const double darker = std::min(firstLuminance, secondLuminance);
    const double lighter = std::max(firstLuminance, secondLuminance);
    // The 0.05 keeps the divisor above zero for black: with white it gives 1.05 / 0.05 = 21.
    return (lighter + 0.05) / (darker + 0.05);
}

} // namespace pelmora::platform
