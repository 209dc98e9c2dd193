#pragma once

class QColor;

namespace pelmora::platform {

// The WCAG 2 contrast ratio of two sRGB colours, from 1 (the same) to 21
// (black on white); in either order.
double contrastRatio(const QColor& first, const QColor& second);

// The ratio WCAG 2 AA asks of ordinary text.
inline constexpr double readableContrast = 4.5;

// The ratio WCAG 2 AA asks of what shows a control's bounds and state, the
// keyboard focus among them.
inline constexpr double visibleContrast = 3.0;

} // namespace pelmora::platform
