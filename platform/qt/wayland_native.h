#pragma once
// The Wayland objects behind the program's Qt windows, for code that talks to
// the compositor itself (the keyboard capture).

class QWindow;
struct wl_display;
struct wl_surface;

namespace zd30::platform {

// Whether Qt shows the program's windows through Wayland.
bool on_wayland();

// Qt's connection to the compositor; null when not on Wayland.
wl_display* wayland_display();

// The surface of `window`; null when it is not shown or not on Wayland.
wl_surface* wayland_surface(QWindow* window);

}  // namespace zd30::platform
