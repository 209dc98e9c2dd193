#pragma once

namespace pelmora::platform {

// Sets the application's style, before the first window: the platform's own,
// but Fusion under a dark palette where the platform's own is the native
// Windows one, which draws the system's light theme whatever the palette.
// Either way a push button's caption gets a line's height, taken from the
// style's margins where a short button would leave it less, and the keyboard
// focus is drawn so that it can be seen (FocusMarkStyle).
void useWindowStyle();

} // namespace pelmora::platform
