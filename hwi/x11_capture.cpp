#include "hwi/x11_capture.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "hwi/hook_keymap.h"

namespace zd30 {
namespace {

// How often the thread checks that its target window still exists.
constexpr int kTargetCheckMs = 100;
// A desktop may hold the keyboard for a moment (a menu closing, a shortcut
// being handled); the grab is tried again for this long before giving up.
constexpr int kGrabAttempts = 10;
constexpr auto kGrabRetryPause = std::chrono::milliseconds(20);

xcb_window_t root_of(xcb_connection_t* connection, int screen_number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen_number && it.rem > 0; ++i) xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root : XCB_NONE;
}

// 0 on success, else the grab status of the last attempt (or -1 for a lost
// connection).
int grab_keyboard(xcb_connection_t* connection, xcb_window_t root) {
    int status = -1;
    for (int attempt = 0; attempt < kGrabAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kGrabRetryPause);
        xcb_grab_keyboard_reply_t* reply =
            xcb_grab_keyboard_reply(connection,
                                    xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                    nullptr);
        if (reply == nullptr) return -1;
        status = reply->status;
        std::free(reply);
        if (status == XCB_GRAB_STATUS_SUCCESS) return 0;
    }
    return status;
}

std::string grab_error(int status) {
    if (status == XCB_GRAB_STATUS_ALREADY_GRABBED) return "another program holds the keyboard";
    if (status == XCB_GRAB_STATUS_FROZEN) return "the keyboard is frozen by another program";
    if (status == XCB_GRAB_STATUS_NOT_VIEWABLE) return "the desktop's root window is not viewable";
    return "the X display refused the keyboard grab";
}

uint8_t event_type(const xcb_generic_event_t* event) { return event->response_type & 0x7F; }

// Whether `release` and the event after it are one automatic repeat.
bool is_repeat(const xcb_generic_event_t* release, const xcb_generic_event_t* next) {
    if (next == nullptr || event_type(next) != XCB_KEY_PRESS) return false;
    const auto* up = reinterpret_cast<const xcb_key_release_event_t*>(release);
    const auto* down = reinterpret_cast<const xcb_key_press_event_t*>(next);
    return up->detail == down->detail && up->time == down->time;
}

// The press of an automatic repeat follows its release at once; a release
// waits this long for it before it counts as the key coming up.
constexpr int kRepeatPressWaitMs = 5;

// The next event of `connection`, waiting a few milliseconds for one.
xcb_generic_event_t* wait_for_event(xcb_connection_t* connection) {
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    if (poll(&fd, 1, kRepeatPressWaitMs) <= 0) return nullptr;
    return xcb_poll_for_event(connection);
}

}  // namespace

std::unique_ptr<X11Capture> X11Capture::start(HWND target, std::string& error) {
    int screen_number = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        error = "no X display can be opened";
        return nullptr;
    }
    const xcb_window_t root = root_of(connection, screen_number);
    const int status = root == XCB_NONE ? -1 : grab_keyboard(connection, root);
    const int wake_fd = status == 0 ? eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
    if (status != 0 || wake_fd < 0) {
        error = status != 0 ? grab_error(status) : "no event descriptor is available";
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11Capture>(new X11Capture(connection, target, wake_fd));
}

X11Capture::X11Capture(xcb_connection_t* connection, HWND target, int wake_fd)
    : connection_(connection), target_(target), wake_fd_(wake_fd) {
    thread_ = std::thread([this] { run(); });
}

X11Capture::~X11Capture() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof one);
    thread_.join();
    xcb_disconnect(connection_);
    close(wake_fd_);
}

void X11Capture::run() {
    HookMessageRule rule;
    pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    while (!xcb_connection_has_error(connection_) && is_message_target(target_)) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        while (event != nullptr) {
            const uint8_t type = event_type(event);
            xcb_generic_event_t* next = xcb_poll_for_event(connection_);
            if (next == nullptr && type == XCB_KEY_RELEASE) next = wait_for_event(connection_);
            if (type == XCB_KEY_RELEASE && is_repeat(event, next)) {
                // X repeats a held key as a release and a press with one time
                // stamp; the keyboard's own repeat is presses only.
            } else if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
                const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
                hand_to_hook(rule, key->detail, key->time, type == XCB_KEY_RELEASE);
            }
            std::free(event);
            event = next;
        }
        if (poll(fds, 2, kTargetCheckMs) < 0 && errno != EINTR) break;
        if (fds[1].revents != 0) break;
    }
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

}  // namespace zd30
