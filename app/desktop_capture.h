#pragma once
// The keyboard capture that suits the desktop the program runs on: the X11
// grab when Qt shows the windows through X11 (xcb), the Wayland capture when
// it shows them through Wayland.

#include <memory>

#include "skin/keyboard_capture.h"

namespace zd30::app {

std::unique_ptr<skin::KeyboardCapture> make_desktop_capture();

}  // namespace zd30::app
