#pragma once

#include <string>

namespace pelmora::platform {

// Tells whether an ordinary file exists. A name that a NUL cuts short names none.
class FileLookup {
public:
    virtual ~FileLookup() = default;
    virtual bool isRegularFile(const std::string& utf8Path) const = 0;
};

class NativeFileLookup final : public FileLookup {
public:
    bool isRegularFile(const std::string& utf8Path) const override;
};

} // namespace pelmora::platform
