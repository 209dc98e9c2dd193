#pragma once

#include "ControlRow.h"

#include <array>

namespace pelmora::about {

using platform::ControlKind;
using platform::ControlRow;
using platform::LineRow;

// The About window as it was designed, in twips: its outer size and its place
// from the screen's top-left corner.
inline constexpr int aboutWidth = 5730;
inline constexpr int aboutHeight = 3555;
inline constexpr int aboutLeft = 2340;
inline constexpr int aboutTop = 1935;

// Its controls. Labels never take the focus, whatever their tab position.
inline constexpr std::array aboutControlTable{
    ControlRow{"cmdOK", ControlKind::Button, nullptr, "OK", 4245, 2625, 1260, 345, 0},
    ControlRow{"cmdSysInfo", ControlKind::Button, nullptr, "&System Info...", 4260, 3075, 1245, 345,
               1},
    ControlRow{"lblDescription", ControlKind::Label, nullptr, "", 1050, 1125, 3885, 1170, 2},
    ControlRow{"lblTitle", ControlKind::Label, nullptr, "", 1050, 240, 3885, 480, 4},
    ControlRow{"lblVersion", ControlKind::Label, nullptr, "", 1050, 780, 3885, 225, 5},
    ControlRow{"lblDisclaimer", ControlKind::Label, nullptr, "Warning: use it on your own risk",
               255, 2625, 3870, 825, 3},
};

// The etched rule above the buttons: a grey line over a white one.
inline constexpr std::array aboutEtchedRule{
    LineRow{"Line1", 90, 2445, 5654, 2445, 1},
    LineRow{"Line1", 105, 2460, 5654, 2460, 2},
};

} // namespace pelmora::about
