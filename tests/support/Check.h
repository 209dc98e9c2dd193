#pragma once

#include <cstdio>
#include <string>

// A few checks for the tests that must also build for Windows, where the Qt
// test library is not at hand. Ends with the "N passed, N failed" line.
namespace pelmora::check {

struct Tally {
    int passed = 0;
    int failed = 0;
};

inline Tally& tally()
{
    static Tally counts;
    return counts;
}

inline void expect(bool ok, const std::string& what)
{
    if (ok) {
        ++tally().passed;
    } else {
        ++tally().failed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

inline int finish()
{
    std::printf("%d passed, %d failed\n", tally().passed, tally().failed);
    std::fflush(stdout);
    return tally().failed == 0 ? 0 : 1;
}

// Shows a text byte for byte, with control bytes as \xHH, for comparing runs;
// a long text by its start and its length.
inline std::string shown(const std::string& text)
{
    constexpr std::size_t longest = 40;
    if (text.size() > longest)
        return shown(text.substr(0, longest)) + "... (" + std::to_string(text.size()) + " bytes)";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace pelmora::check
