#pragma once

namespace pelmora::platform {
class FileLookup;
class ProcessStarter;
class Registry;
} // namespace pelmora::platform

namespace pelmora::about {

// What the About window needs of the system to find and start the system
// information tool; the program passes the real ones, tests their own.
struct SystemParts {
    platform::Registry& registry;
    const platform::FileLookup& files;
    platform::ProcessStarter& starter;
};

} // namespace pelmora::about
