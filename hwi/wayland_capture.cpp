/*
 * Reads the keys Wayland delivers to the program's own connection and turns them into hook events.
 * start() builds a Connection (a private event queue and a registry roundtrip that binds the seat
 * and the inhibit manager), and connect() listens on the seat, asks for the shortcut inhibitor and
 * runs two more roundtrips; only then does the thread start. run() then reads the display into
 * that queue and dispatches it, which reaches the on_* handlers through the static listener
 * tables, each carrying the capture as user data. Keys are renumbered by WaylandKeymap,
 * modifier-only state becomes key events through ModifierKeys, and held keys are repeated by
 * WaylandKeyRepeat, whose wait also bounds the poll timeout.
 */
#include "hwi/wayland_capture.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string_view>

#include "keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h"

namespace zd30 {
namespace {

// How often the thread checks that its target window still exists.
constexpr int kTargetCheckMs = 100;
// The keymap format the capture reads.
constexpr uint32_t kXkbKeymapFormat = WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1;
// The newest wl_seat version whose events the capture handles.
constexpr uint32_t kSeatVersion = 5;

// What the registry offers that the capture uses.
struct Globals {
    // The seat of the first wl_seat global offered, or null when none is offered.
    wl_seat* seat = nullptr;
    // The version the seat was actually bound at; the destructors use it to choose between the
    // release request and a client-side destroy.
    uint32_t seat_version = 0;
    // Null when the compositor does not offer keyboard-shortcuts-inhibit;
    // wayland_offers_shortcut_inhibit tests exactly this.
    zwp_keyboard_shortcuts_inhibit_manager_v1* manager = nullptr;
};

// Runs once per global during the Connection's roundtrip. The null checks keep the first seat and
// manager, so a second seat is ignored.
void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface,
               uint32_t version) {
    auto* globals = static_cast<Globals*>(data);
    const std::string_view offered(interface);
    if (offered == wl_seat_interface.name && globals->seat == nullptr) {
        // Binds at the lower of the offered and the handled versions: an offer of 8 is bound at 5,
        // an offer of 3 at 3.
        globals->seat_version = std::min(version, kSeatVersion);
        globals->seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, globals->seat_version));
    } else if (offered == zwp_keyboard_shortcuts_inhibit_manager_v1_interface.name &&
               globals->manager == nullptr) {
        globals->manager = static_cast<zwp_keyboard_shortcuts_inhibit_manager_v1*>(wl_registry_bind(
            registry, name, &zwp_keyboard_shortcuts_inhibit_manager_v1_interface, 1));
    }
}

// Removed globals are ignored; the bound seat and manager are kept until the Connection is
// destroyed.
void on_global_remove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener{on_global, on_global_remove};

// Recovers the capture from the user data that connect() and on_capabilities() pass as `this`.
WaylandCapture* capture_of(void* data) { return static_cast<WaylandCapture*>(data); }

const wl_seat_listener kSeatListener{
    [](void* data, wl_seat*, uint32_t capabilities) {
        // Only the keyboard bit is used; the seat's name event gets an empty handler.
        capture_of(data)->on_capabilities((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0);
    },
    [](void*, wl_seat*, const char*) {},
};

const wl_keyboard_listener kKeyboardListener{
    [](void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
        // The entries follow wl_keyboard_listener's order: keymap, enter, leave, key, modifiers,
        // repeat_info.
        capture_of(data)->on_keymap(format, fd, size);
    },
    [](void* data, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {
        // The focused surface and the keys already held at enter are not used.
        capture_of(data)->on_enter();
    },
    [](void* data, wl_keyboard*, uint32_t, wl_surface*) { capture_of(data)->on_leave(); },
    [](void* data, wl_keyboard*, uint32_t, uint32_t time, uint32_t key, uint32_t state) {
        // Any state other than pressed counts as a release.
        capture_of(data)->on_key(time, key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
    },
    [](void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t,
       uint32_t) { capture_of(data)->on_modifiers(depressed, latched); },
    [](void* data, wl_keyboard*, int32_t rate, int32_t delay) {
        capture_of(data)->on_repeat_info(rate, delay);
    },
};

// The active event marks the shortcuts as handed over and the inactive event as taken back.
const zwp_keyboard_shortcuts_inhibitor_v1_listener kInhibitorListener{
    [](void* data, zwp_keyboard_shortcuts_inhibitor_v1*) { capture_of(data)->on_inhibitor(true); },
    [](void* data, zwp_keyboard_shortcuts_inhibitor_v1*) { capture_of(data)->on_inhibitor(false); },
};

}  // namespace

// The program's display seen through a private queue: its registry, with the
// seat and the inhibit manager bound when offered. Released in the order the
// protocol wants, and flushed, so the compositor hears of it at once.
struct WaylandCapture::Connection {
    // The private queue keeps the toolkit's dispatch of the default queue from running these
    // handlers.
    explicit Connection(wl_display* display) : display(display) {
        queue = wl_display_create_queue(display);
        wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        // A proxy created from the wrapper joins its queue, so the registry and everything bound
        // from it deliver to the private queue.
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
        registry = wl_display_get_registry(wrapper);
        wl_registry_add_listener(registry, &kRegistryListener, &globals);
        // The roundtrip runs on_global for every global before the constructor returns; a negative
        // result means the display connection failed.
        reached = wl_display_roundtrip_queue(display, queue) >= 0;
    }

    // The objects bound from the registry go first, then the registry and the wrapper. The queue
    // is destroyed last, after the flush, once no proxy of this Connection uses it.
    ~Connection() {
        if (globals.manager != nullptr)
            zwp_keyboard_shortcuts_inhibit_manager_v1_destroy(globals.manager);
        if (globals.seat != nullptr) {
            // wl_seat.release exists only from a certain version. Below it, only the client-side
            // proxy is destroyed.
            if (globals.seat_version >= WL_SEAT_RELEASE_SINCE_VERSION) {
                wl_seat_release(globals.seat);
            } else {
                wl_seat_destroy(globals.seat);
            }
        }
        wl_registry_destroy(registry);
        wl_proxy_wrapper_destroy(wrapper);
        wl_display_flush(display);
        wl_event_queue_destroy(queue);
    }

    // A copy would destroy the same proxies and queue twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    wl_display* display;
    wl_event_queue* queue = nullptr;
    wl_display* wrapper = nullptr;
    wl_registry* registry = nullptr;
    Globals globals;
    bool reached = false;
};

// The handlers run on the caller's thread during connect() and on the capture thread afterwards.
// Starting the thread only after connect() succeeds keeps the two from overlapping.
std::unique_ptr<WaylandCapture> WaylandCapture::start(HWND target, wl_display* display,
                                                      wl_surface* surface, std::string& error) {
    if (display == nullptr || surface == nullptr) {
        error = "the window is not shown on a Wayland display";
        return nullptr;
    }
    // The constructor is private, so the object is made with new here instead of make_unique.
    std::unique_ptr<WaylandCapture> capture(new WaylandCapture(target, display));
    // On failure the unique_ptr destroys the capture with no thread running, and the destructor
    // skips the join.
    if (!capture->connect(surface, error)) return nullptr;
    WaylandCapture* running = capture.get();
    capture->thread_ = std::thread([running] { running->run(); });
    return capture;
}

WaylandCapture::WaylandCapture(HWND target, wl_display* display)
    : target_(target), display_(display) {}

bool WaylandCapture::connect(wl_surface* surface, std::string& error) {
    // The Connection is made even when the eventfd fails, so the error can tell an unreachable
    // display from a missing descriptor.
    connection_ = std::make_unique<Connection>(display_);
    wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (!connection_->reached || wake_fd_ < 0) {
        error = connection_->reached ? "no event descriptor is available"
                                     : "the Wayland display cannot be reached";
        return false;
    }
    wl_seat* seat = connection_->globals.seat;
    if (seat == nullptr) {
        error = "the Wayland desktop has no seat";
        return false;
    }
    // The keyboard is taken when the seat says it has one (now, or when one
    // is plugged in later).
    wl_seat_add_listener(seat, &kSeatListener, this);
    // inhibitor_ stays null without a manager, and on_key then never posts WM_HOOK_NO_SHORTCUTS.
    if (auto* manager = connection_->globals.manager; manager != nullptr) {
        inhibitor_ =
            zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(manager, surface, seat);
        zwp_keyboard_shortcuts_inhibitor_v1_add_listener(inhibitor_, &kInhibitorListener, this);
    }
    // The seat's keyboard, then its keymap and focus, arrive before keys.
    wl_event_queue* queue = connection_->queue;
    // The first roundtrip delivers the seat's capabilities, whose handler asks for keyboard_. The
    // second delivers that keyboard's keymap, repeat info and focus events.
    if (wl_display_roundtrip_queue(display_, queue) < 0 ||
        wl_display_roundtrip_queue(display_, queue) < 0) {
        error = "the Wayland display cannot be reached";
        return false;
    }
    return true;
}

// The eventfd write makes run() leave its loop. The handler state is touched only after the join,
// once no dispatch can run.
WaylandCapture::~WaylandCapture() {
    if (thread_.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof one);
        thread_.join();
    }
    if (inhibitor_ != nullptr) zwp_keyboard_shortcuts_inhibitor_v1_destroy(inhibitor_);
    // Releases keyboard_ and stops the repeat; it needs the Connection for the seat version.
    if (connection_ != nullptr) on_capabilities(false);
    // Destroyed after the inhibitor and keyboard, since it destroys the queue, seat and manager
    // they came from.
    connection_.reset();
    if (wake_fd_ >= 0) close(wake_fd_);
}

// Runs until the target window is gone, the display reports a fatal error, poll fails, or the
// destructor writes the eventfd.
void WaylandCapture::run() {
    wl_event_queue* queue = connection_->queue;
    pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    while (is_message_target(target_) && wl_display_get_error(display_) == 0) {
        // Preparing to read fails while events already wait in the queue; they are dispatched
        // first, as libwayland requires.
        while (wl_display_prepare_read_queue(display_, queue) != 0) {
            wl_display_dispatch_queue_pending(display_, queue);
        }
        wl_display_flush(display_);
        // The timeout is 100 ms, or less when a key repeat is due sooner.
        const int ready = poll(fds, 2, repeat_keys(kTargetCheckMs));
        // Every successful prepare is paired with a read or a cancel; otherwise other threads
        // reading the same display would block.
        if (ready > 0 && (fds[0].revents & POLLIN) != 0) {
            wl_display_read_events(display_);
        } else {
            wl_display_cancel_read(display_);
        }
        // A signal interrupting poll only starts another pass.
        if (ready < 0 && errno != EINTR) break;
        if (fds[1].revents != 0) break;
        // Dispatches what read_events placed on the private queue.
        wl_display_dispatch_queue_pending(display_, queue);
    }
}

// At most one repeat per call, handed over as a press.
int WaylandCapture::repeat_keys(int longest) {
    const auto now = WaylandKeyRepeat::Clock::now();
    if (const std::optional<WaylandKeyRepeat::Repeat> repeat = repeat_.due(now)) {
        hand_to_hook(rule_, keymap_.native_code(repeat->key + kEvdevOffset), repeat->time, false);
    }
    const auto wait = repeat_.wait(now);
    if (!wait) return longest;
    // Rounded up, so the repeat is due when the wait ends.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wait).count();
    return static_cast<int>(std::min<long long>(ms, longest));
}

// Repeated capability events that do not change the keyboard bit do nothing, so at most one
// keyboard_ exists.
void WaylandCapture::on_capabilities(bool keyboard) {
    if (keyboard && keyboard_ == nullptr) {
        keyboard_ = wl_seat_get_keyboard(connection_->globals.seat);
        wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
    } else if (!keyboard && keyboard_ != nullptr) {
        // As with the seat, the release request depends on the bound seat version.
        if (connection_->globals.seat_version >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
            wl_keyboard_release(keyboard_);
        } else {
            wl_keyboard_destroy(keyboard_);
        }
        keyboard_ = nullptr;
        repeat_.stop();
    }
}

void WaylandCapture::on_keymap(uint32_t format, int fd, uint32_t size) {
    // Only the XKB v1 format is read. Any other format, or a failed mapping such as a size of 0,
    // clears the keymap, and keys then pass through evdev-numbered.
    void* map = format == kXkbKeymapFormat ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)
                                           : MAP_FAILED;
    if (map != MAP_FAILED) {
        keymap_.set_keymap(std::string_view(static_cast<const char*>(map), size));
        munmap(map, size);
    } else {
        keymap_.set_keymap({});
    }
    // The handler owns the descriptor and closes it in every case.
    close(fd);
    repeat_.stop();  // another keyboard took over
}

// The modifiers event after enter becomes the baseline, so modifiers already held on entering are
// not pressed.
void WaylandCapture::on_enter() { modifiers_.restart(); }

void WaylandCapture::on_leave() { repeat_.stop(); }

// The key is shifted by kEvdevOffset into the keymap's numbering for both the lookup and the
// repeat check.
void WaylandCapture::on_key(uint32_t time, uint32_t keycode, bool pressed) {
    // A key reaching the window while the compositor has not handed its
    // shortcuts over: it refused them, or took them back, and keeps them.
    if (pressed && inhibitor_ != nullptr && !shortcuts_handed_over_ && !shortcuts_kept_told_) {
        // The flag is never reset, so the message is posted at most once per capture.
        shortcuts_kept_told_ = true;
        PostMessage(target_, WM_HOOK_NO_SHORTCUTS, 0, 0);
    }
    const KeyChange change{keymap_.native_code(keycode + kEvdevOffset), !pressed};
    // Recorded before the key is handed over, so a later modifiers event knows a real key holds
    // that modifier.
    modifiers_.key(change);
    hand_to_hook(rule_, change.native_code, time, change.release);
    if (pressed) {
        repeat_.press(keycode, time, keymap_.repeats(keycode + kEvdevOffset),
                      WaylandKeyRepeat::Clock::now());
    } else {
        repeat_.release(keycode);
    }
}

void WaylandCapture::on_repeat_info(int32_t rate, int32_t delay_ms) {
    repeat_.set_rate(rate, delay_ms);
}

void WaylandCapture::on_inhibitor(bool active) { shortcuts_handed_over_ = active; }

void WaylandCapture::on_modifiers(uint32_t depressed, uint32_t latched) {
    for (const KeyChange& change : modifiers_.state(keymap_.modifiers_in(depressed | latched))) {
        // The modifiers event carries no time, so these synthetic events get 0.
        hand_to_hook(rule_, change.native_code, 0, change.release);
    }
}

bool wayland_offers_shortcut_inhibit(wl_display* display) {
    // The temporary Connection does its registry roundtrip and is destroyed at the end of the
    // expression, releasing what it bound.
    return display != nullptr && WaylandCapture::Connection(display).globals.manager != nullptr;
}

}  // namespace zd30
