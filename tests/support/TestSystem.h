#pragma once

#include "ExportRegistry.h"
#include "FileLookup.h"
#include "ProcessStarter.h"
#include "SystemParts.h"

#include <filesystem>

// The real file lookup and process start, over a registry the test chooses:
// none at all, or a registry export of its own.
struct TestSystem {
    // An empty path names no file: a registry without keys.
    pelmora::platform::ExportRegistry registry{std::filesystem::path()};
    pelmora::platform::NativeFileLookup files;
    pelmora::platform::NativeProcessStarter starter;

    TestSystem() = default;
    explicit TestSystem(const std::filesystem::path& exportFile)
        : registry(exportFile)
    {
    }

    pelmora::about::SystemParts parts() { return {registry, files, starter}; }
};
