#pragma once

#include "Verdict.h"

#include <array>

namespace pelmora::app {

// What tells the two sides apart: the names of their controls in the control
// table, their starting words, how their verdicts end, and what a screen
// reader hears of controls that look alike on both sides.
struct SideDesign {
    const char* list;
    const char* input;
    const char* result;
    const char* resultLabel;
    const char* add;
    const char* remove;
    const char* deleteEverything;
    const char* refresh;
    const char* check; // nullptr: a click on the list gives the verdict
    std::array<const char*, 3> startingWords;
    const VerdictEndings* endings;
    const char* listName;
    const char* inputName;
    const char* resultName;
    const char* resultDescription;
    const char* sharedCaptionDescription;
};

inline const SideDesign comboSideDesign{
    "Combo1",
    "Text2",
    "Text1",
    "Label1",
    "Command1",
    "Command2",
    "Command3",
    "Command4",
    "Command9",
    {"hello", "helo", "holle"},
    &comboVerdictEndings,
    "main Combobox",
    "Combo box entry to add",
    "Combo box verdict",
    "Shows the combo box's verdict",
    "Acts on the combo box",
};

inline const SideDesign listSideDesign{
    "lijst",
    "Text4",
    "Text3",
    "Label2",
    "Command5",
    "Command6",
    "Command7",
    "Command8",
    nullptr,
    {"hella", "hello", "holloa"},
    &listVerdictEndings,
    "Main listbox",
    "List box entry to add",
    "List box verdict",
    "Shows the list box's verdict",
    "Acts on the list box",
};

} // namespace pelmora::app
