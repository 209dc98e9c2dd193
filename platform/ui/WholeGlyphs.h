#pragma once

namespace pelmora::platform {

// Once the application is made, before any window. Seen with Qt 6.4.2 under
// Wine 8.0 (Debian 12): GetGlyphOutline's black box of a glyph is at some
// sizes a pixel short of what ExtTextOut draws (Tahoma at 14 px, Wine's
// message font at 120 dpi: the right stem of "m"), and Qt's GDI font engine
// cuts every greyscale glyph to that box, so "m" reads "rn". Qt draws
// ClearType glyphs with a margin around the box instead; asking for them
// makes no colour fringes under Wine, which draws them as its greyscale ones.
// Windows itself, and Wine with ClearType on, are left as they are.
//
// toolkit_faults_test's glyphsUnderWine(plain Qt) fails under Wine once
// Qt or Wine no longer cuts the glyph, and this can go; without it
// caption_ocr_under_wine_120dpi names every word the cut glyphs spoil.
void keepGlyphsWhole();

} // namespace pelmora::platform
