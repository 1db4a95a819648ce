// What the X server says of the keyboard, where the windows run on X11.
#pragma once

#include <optional>

namespace desktop {

// Whether Caps Lock is locked on the keyboard, or none when the windows are not on X11.
std::optional<bool> X11CapsLock();

}  // namespace desktop
