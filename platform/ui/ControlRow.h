#pragma once

namespace pelmora::platform {

enum class ControlKind { Frame, TextBox, Button, Label, ComboBox, ListBox };

// One control of a window as it was designed: placed in twips within its
// frame (or the window's client area), in the order of the window's control
// list. Frames come before what they hold.
struct ControlRow {
    const char* name;
    ControlKind kind;
    const char* frame; // nullptr: the client area
    const char* caption;
    int left;
    int top;
    int width;
    int height;
    int tabIndex; // frames and labels never take the focus
};

// A straight line of a window as it was designed: its ends in twips within
// the client area, its width in pixels whatever the scale.
struct LineRow {
    const char* name;
    int fromX;
    int fromY;
    int toX;
    int toY;
    int pixels;
};

} // namespace pelmora::platform
