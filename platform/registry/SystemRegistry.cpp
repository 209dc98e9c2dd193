#include "SystemRegistry.h"

#ifdef _WIN32
#include "WindowsRegistry.h"
#else
#include "ExportRegistry.h"

#include <BuildInfo.h>
#endif

namespace pelmora::platform {

std::unique_ptr<Registry> systemRegistry()
{
#ifdef _WIN32
    return std::make_unique<WindowsRegistry>();
#else
    // Only the path: the file is read when a key is opened.
    return std::make_unique<ExportRegistry>(build::exportPath);
#endif
}

} // namespace pelmora::platform
