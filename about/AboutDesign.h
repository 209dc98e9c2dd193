#pragma once

#include "ControlRow.h"

#include <array>

namespace pelmora::about {

using platform::ControlKind;
using platform::ControlRow;
using platform::LineRow;

// The About window as it was designed: its name, and in twips its outer size
// and its place from the screen's top-left corner.
inline constexpr const char* aboutWindowName = "frmAbout";
inline constexpr int aboutWidth = 5730;
inline constexpr int aboutHeight = 3555;
inline constexpr int aboutLeft = 2340;
inline constexpr int aboutTop = 1935;

// The names of its controls, which its code reaches by them.
struct AboutControlNames {
    const char* ok;
    const char* systemInfo;
    const char* description;
    const char* title;
    const char* version;
    const char* disclaimer;
};
inline constexpr AboutControlNames aboutNames{"cmdOK",    "cmdSysInfo", "lblDescription",
                                              "lblTitle", "lblVersion", "lblDisclaimer"};

// Its controls. Labels never take the focus, whatever their tab position.
inline constexpr std::array aboutControlTable{
    ControlRow{aboutNames.ok, ControlKind::Button, nullptr, "OK", 4245, 2625, 1260, 345, 0},
    ControlRow{aboutNames.systemInfo, ControlKind::Button, nullptr, "&System Info...", 4260, 3075,
               1245, 345, 1},
    ControlRow{aboutNames.description, ControlKind::Label, nullptr, "", 1050, 1125, 3885, 1170, 2},
    ControlRow{aboutNames.title, ControlKind::Label, nullptr, "", 1050, 240, 3885, 480, 4},
    ControlRow{aboutNames.version, ControlKind::Label, nullptr, "", 1050, 780, 3885, 225, 5},
    ControlRow{aboutNames.disclaimer, ControlKind::Label, nullptr,
               "Warning: use it on your own risk", 255, 2625, 3870, 825, 3},
};

// The etched rule above the buttons: a grey line over a white one.
inline constexpr std::array aboutEtchedRule{
    LineRow{"Line1", 90, 2445, 5654, 2445, 1},
    LineRow{"Line1", 105, 2460, 5654, 2460, 2},
};

} // namespace pelmora::about
