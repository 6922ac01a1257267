// Keyboard capture in a Wayland session. A Wayland compositor gives a client
// only the keys typed into its own windows, so the capture reads the keys of
// the program's own connection: a keyboard object of its own on a private
// event queue, read on a thread of its own, next to the toolkit's. For the
// window that started the capture it asks the compositor to stop its own
// shortcuts (keyboard-shortcuts-inhibit), so that Super, Alt+Tab and the like
// reach the window as keys, and tells the window when the compositor refuses
// that or takes it back. A held key repeats as on X11 (the compositor leaves
// repeating to its clients). Each key becomes the same low-level event the
// X11 capture makes.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "hwi/capture_state.h"
#include "hwi/hook_keymap.h"
#include "hwi/wayland_key_repeat.h"
#include "hwi/wayland_keymap.h"
#include "platform/messages/messages.h"

struct wl_display;
struct wl_keyboard;
struct wl_surface;
struct zwp_keyboard_shortcuts_inhibitor_v1;

namespace zd30 {

class WaylandCapture final : public CaptureSource {
public:
    // Starts reading the keys `display` delivers to the program and posting
    // them to `target`, with the compositor's shortcuts stopped for
    // `surface` where the compositor can. When the compositor offers that
    // but keys arrive while it has not handed its shortcuts over (it refused
    // them, or took them back), `target` gets WM_HOOK_NO_SHORTCUTS, once.
    // Nothing (and `error` says why) when the display cannot be reached or
    // has no seat.
    static std::unique_ptr<WaylandCapture> start(HWND target, wl_display* display,
                                                 wl_surface* surface, std::string& error);

    // Stops the thread and gives the compositor its shortcuts back.
    ~WaylandCapture() override;

    WaylandCapture(const WaylandCapture&) = delete;
    WaylandCapture& operator=(const WaylandCapture&) = delete;

    // The display seen through a private event queue (defined with the code).
    struct Connection;

    // Handlers of the seat's and the keyboard's events (called by the event
    // queue, on the thread that dispatches it).
    void on_capabilities(bool keyboard);
    void on_keymap(uint32_t format, int fd, uint32_t size);
    void on_enter();
    void on_leave();
    void on_key(uint32_t time, uint32_t keycode, bool pressed);
    void on_modifiers(uint32_t depressed, uint32_t latched);
    void on_repeat_info(int32_t rate, int32_t delay_ms);
    void on_inhibitor(bool active);

private:
    WaylandCapture(HWND target, wl_display* display);
    bool connect(wl_surface* surface, std::string& error);
    void run();
    // Hands the repeat due now, if any, to the hook; the time until the next
    // one in milliseconds, or `longest` when that is further off or no key
    // repeats.
    int repeat_keys(int longest);

    HWND target_;
    wl_display* display_;
    std::unique_ptr<Connection> connection_;
    zwp_keyboard_shortcuts_inhibitor_v1* inhibitor_ = nullptr;  // when the compositor offers it
    int wake_fd_ = -1;  // an eventfd: written to stop the thread
    std::thread thread_;

    // Used by the event handlers only: during start() on the caller's
    // thread, afterwards on the capture thread alone (and by the destructor
    // once that thread has ended).
    wl_keyboard* keyboard_ = nullptr;  // while the seat has a keyboard
    WaylandKeymap keymap_;
    ModifierKeys modifiers_;
    HookMessageRule rule_;
    WaylandKeyRepeat repeat_;
    // Whether the compositor's shortcuts are handed over now (it says so
    // with the inhibitor's active and inactive events; a compositor may
    // take them back while the window has no focus, and give them again).
    bool shortcuts_handed_over_ = false;
    bool shortcuts_kept_told_ = false;
};

// Whether the compositor of `display` offers keyboard-shortcuts-inhibit.
bool wayland_offers_shortcut_inhibit(wl_display* display);

}  // namespace zd30
