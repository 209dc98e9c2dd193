#pragma once

namespace pelmora::platform {

// Opens /dev/null on each of the standard input, output and error that the
// process was started with closed, so that the next file or connection it
// opens, such as the window system's, cannot take that number. False when
// one of them could not be opened. Windows programs have no such numbers.
bool openClosedStandardDescriptors();

} // namespace pelmora::platform
