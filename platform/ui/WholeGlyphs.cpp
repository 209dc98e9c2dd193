#include "WholeGlyphs.h"

#ifdef _WIN32
#include <QApplication>
#include <QFont>

#include <windows.h>
#endif

namespace pelmora::platform {

#ifdef _WIN32
namespace {

bool runsUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool clearTypeOn()
{
    UINT type = 0;
    return SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0) &&
           type == FE_FONTSMOOTHINGCLEARTYPE;
}

} // namespace
#endif

void keepGlyphsWhole()
{
#ifdef _WIN32
    if (!runsUnderWine() || clearTypeOn())
        return;
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferAntialias));
    QApplication::setFont(font);
#endif
}

} // namespace pelmora::platform
