#pragma once

#include <string>

namespace pelmora::platform {

// A modal message with the single button "OK", captioned with the
// application title; show() returns once the user has closed it.
class MessageDialog {
public:
    virtual ~MessageDialog() = default;
    virtual void show(const std::string& utf8Text) = 0;
};

} // namespace pelmora::platform
