#pragma once

#include "Registry.h"

#include <memory>

namespace pelmora::platform {

// The machine's registry: Windows' own, or elsewhere the export file the build names.
std::unique_ptr<Registry> systemRegistry();

} // namespace pelmora::platform
