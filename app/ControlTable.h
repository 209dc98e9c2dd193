#pragma once

#include "ControlRow.h"

#include <array>

namespace pelmora::app {

using platform::ControlKind;
using platform::ControlRow;

// The main window as it was designed: its name and caption, and in twips its
// outer size.
inline constexpr const char* mainWindowName = "Form1";
inline constexpr const char* mainWindowCaption =
    "Pelmora everything you need to know made by Dravik";
inline constexpr int mainWindowWidth = 10860;
inline constexpr int mainWindowHeight = 7785;

// Its controls.
inline constexpr std::array controlTable{
    ControlRow{"Frame6", ControlKind::Frame, nullptr, "Main listbox", 5520, 360, 4935, 2055, 20},
    ControlRow{"lijst", ControlKind::ListBox, "Frame6", "", 120, 240, 3375, 255, 22},
    ControlRow{"Text3", ControlKind::TextBox, "Frame6", "You have selected.......", 120, 1200, 2895,
               285, 21},
    ControlRow{"Label2", ControlKind::Label, "Frame6", "This tells you what you have selected", 240,
               720, 3015, 255, 23},
    ControlRow{"Frame7", ControlKind::Frame, nullptr, "Frame7", 5520, 2760, 4935, 1815, 17},
    ControlRow{"Text4", ControlKind::TextBox, "Frame7", "", 1200, 480, 2295, 285, 19},
    ControlRow{"Command5", ControlKind::Button, "Frame7", "add", 1200, 1320, 2295, 195, 18},
    ControlRow{"Frame8", ControlKind::Frame, nullptr,
               "Listbox remove, delete everything, refresh list", 5640, 5040, 4815, 2175, 13},
    ControlRow{"Command6", ControlKind::Button, "Frame8", "remove selected item", 960, 480, 2415,
               195, 16},
    ControlRow{"Command7", ControlKind::Button, "Frame8", "delete everything", 960, 840, 2415, 195,
               15},
    ControlRow{"Command8", ControlKind::Button, "Frame8", "refresh list", 960, 1320, 2415, 195, 14},
    ControlRow{"Frame1", ControlKind::Frame, nullptr, "main Combobox ", 240, 240, 4695, 2415, 7},
    ControlRow{"Text1", ControlKind::TextBox, "Frame1", "You have selected......", 240, 1440, 3615,
               285, 10},
    ControlRow{"Combo1", ControlKind::ComboBox, "Frame1", "list", 240, 480, 3615, 315, 9},
    ControlRow{"Command9", ControlKind::Button, "Frame1", "check", 1080, 2040, 1935, 255, 8},
    ControlRow{"Label3", ControlKind::Label, "Frame1", "Main ", 360, 240, 2415, 255, 12},
    ControlRow{"Label1", ControlKind::Label, "Frame1", "This tells you what you have selected", 240,
               960, 3015, 255, 11},
    ControlRow{"Frame3", ControlKind::Frame, nullptr,
               "Combo remove, delete everything, refresh list", 240, 4680, 4695, 2295, 3},
    ControlRow{"Command4", ControlKind::Button, "Frame3", "refresh list", 1080, 1440, 2175, 195, 6},
    ControlRow{"Command3", ControlKind::Button, "Frame3", "delete everything", 1080, 960, 2175, 195,
               5},
    ControlRow{"Command2", ControlKind::Button, "Frame3", "remove selected item", 1080, 600, 2175,
               195, 4},
    ControlRow{"Frame2", ControlKind::Frame, nullptr, "Combo add item", 240, 2640, 4695, 1815, 0},
    ControlRow{"Text2", ControlKind::TextBox, "Frame2", "", 1200, 600, 2415, 285, 2},
    ControlRow{"Command1", ControlKind::Button, "Frame2", "add", 1200, 1320, 2415, 195, 1},
};

// The menu bar, left to right: "File" with its one item, and "About", which
// acts at once.
struct MenuItem {
    const char* name;
    const char* caption;
};
inline constexpr MenuItem fileMenu{"CmdFile", "File"};
inline constexpr MenuItem exitItem{"CmdExit", "exit"};
inline constexpr MenuItem aboutItem{"CmdAbout", "About"};

// The line between the two sides.
inline constexpr platform::LineRow dividingLine{"Line1", 5280, 120, 5280, 7800, 2};

} // namespace pelmora::app
