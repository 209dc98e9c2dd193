#pragma once

namespace pelmora::platform {

// Before the application is made: a screen's dpi between whole scales
// (120 and 144 dpi, 125 % and 150 %) keeps one device pixel to a logical
// pixel, its fonts still at the screen's dpi, so the layout, which grows with
// the font, grows in whole pixels as the platform's own programs do. Qt's
// default scales by the fraction, which puts one-pixel lines and the hinted
// glyphs' stems between device pixels: Windows' text loses strokes there.
// A scale asked for by QT_SCALE_FACTOR is not rounded. Qt 6.4.2's default
// rounding policy is PassThrough; toolkit_faults_test's
// fractionalScaleByDefault fails once a Qt release defaults to whole scales,
// and this can go.
void useWholeDeviceScale();

} // namespace pelmora::platform
