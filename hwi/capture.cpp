// Keyboard capture entry points: one capture at a time (X11 or Wayland), its
// target window, and the hook procedure that posts each key event to that
// window.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "hwi/CZD30HWI.h"
#include "hwi/capture_state.h"
#include "hwi/wayland_capture.h"
#include "hwi/x11_capture.h"

namespace {

constexpr WPARAM kReleaseBit = WPARAM{1} << 31;
constexpr WPARAM kSystemBit = WPARAM{1} << 30;
constexpr WPARAM kVirtualKeyMask = kSystemBit - 1;
constexpr LPARAM kExtendedBit = LPARAM{1} << 24;

std::atomic<HWND> hook_target{nullptr};

// The running capture; replaced or ended under the lock.
struct Capture {
    std::mutex lock;
    std::unique_ptr<zd30::CaptureSource> source;
    std::string last_error;
};

Capture& capture() {
    static Capture instance;
    return instance;
}

WPARAM message_bits(WPARAM message) {
    switch (message) {
        case WM_KEYUP: return kReleaseBit;
        case WM_SYSKEYDOWN: return kSystemBit;
        case WM_SYSKEYUP: return kReleaseBit | kSystemBit;
        default: return 0;
    }
}

}  // namespace

namespace zd30 {

void set_hook_target(HWND target) { hook_target.store(target); }

std::string last_capture_error() {
    std::lock_guard guard(capture().lock);
    return capture().last_error;
}

}  // namespace zd30

namespace {

// Replaces the running capture by what `start` makes for `window`.
template <typename Start>
bool install(HWND window, Start start) {
    Capture& state = capture();
    std::lock_guard guard(state.lock);
    state.source.reset();
    zd30::set_hook_target(window);
    state.last_error.clear();
    state.source = start(state.last_error);
    if (!state.source) zd30::set_hook_target(nullptr);
    return state.source != nullptr;
}

}  // namespace

bool InstallHook(HWND window) {
    return install(window,
                   [window](std::string& error) { return zd30::X11Capture::start(window, error); });
}

bool InstallWaylandHook(HWND window, wl_display* display, wl_surface* surface) {
    return install(window, [=](std::string& error) {
        return zd30::WaylandCapture::start(window, display, surface, error);
    });
}

bool WaylandOffersShortcutInhibit(wl_display* display) {
    return zd30::wayland_offers_shortcut_inhibit(display);
}

void UninstallHook() {
    Capture& state = capture();
    std::lock_guard guard(state.lock);
    state.source.reset();
    zd30::set_hook_target(nullptr);
}

LRESULT KeyBoardProc(int /*code*/, WPARAM message, LPARAM event) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(event);
    if (key == nullptr) return 1;
    const WPARAM wparam = (key->vkCode & kVirtualKeyMask) | message_bits(message);
    const LPARAM lparam = (key->flags & LLKHF_EXTENDED) != 0 ? kExtendedBit : 0;
    PostMessage(hook_target.load(), WM_HOOK_KEY, wparam, lparam);
    return 1;
}
