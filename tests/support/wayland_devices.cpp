// Gives a headless wlroots compositor a pointer and a keyboard: one virtual
// pointer (zwlr_virtual_pointer_manager_v1) and one virtual keyboard with the
// US keymap (zwp_virtual_keyboard_manager_v1), kept until this ends. A
// headless compositor has no input devices, so its seat offers clients
// neither a pointer (the seat's cursor commands, swaymsg seat - cursor ...,
// reach nobody) nor a keyboard (it would come and go with every typing tool).
// With these devices the seat looks like a desktop's.
//
// The two protocols' client sides are declared here by hand: Debian ships no
// XML for them, and one request of each manager (and the keymap) is all this
// needs.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

const wl_message kPointerRequests[] = {
    {"motion", "uff", nullptr},   {"motion_absolute", "uuuuu", nullptr},
    {"button", "uuu", nullptr},   {"axis", "uuf", nullptr},
    {"frame", "", nullptr},       {"axis_source", "u", nullptr},
    {"axis_stop", "uu", nullptr}, {"axis_discrete", "uufi", nullptr},
    {"destroy", "", nullptr},
};
const wl_interface kPointerInterface = {"zwlr_virtual_pointer_v1", 1, 9,
                                        kPointerRequests,          0, nullptr};
const wl_interface* kCreatePointerTypes[] = {&wl_seat_interface, &kPointerInterface};
const wl_message kPointerManagerRequests[] = {
    {"create_virtual_pointer", "?on", kCreatePointerTypes},
    {"destroy", "", nullptr},
};
const wl_interface kPointerManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2,
                                               kPointerManagerRequests,           0, nullptr};

const wl_message kKeyboardRequests[] = {
    {"keymap", "uhu", nullptr},
    {"key", "uuu", nullptr},
    {"modifiers", "uuuu", nullptr},
    {"destroy", "", nullptr},
};
const wl_interface kKeyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4,
                                         kKeyboardRequests,         0, nullptr};
const wl_interface* kCreateKeyboardTypes[] = {&wl_seat_interface, &kKeyboardInterface};
const wl_message kKeyboardManagerRequests[] = {
    {"create_virtual_keyboard", "on", kCreateKeyboardTypes},
};
const wl_interface kKeyboardManagerInterface = {"zwp_virtual_keyboard_manager_v1", 1, 1,
                                                kKeyboardManagerRequests,          0, nullptr};

constexpr uint32_t kKeymapFormatXkbV1 = 1;

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* pointer_manager = nullptr;
    wl_proxy* keyboard_manager = nullptr;
};

void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    const std::string_view offered(interface);
    if (offered == wl_seat_interface.name && globals->seat == nullptr) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (offered == kPointerManagerInterface.name) {
        globals->pointer_manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kPointerManagerInterface, 1));
    } else if (offered == kKeyboardManagerInterface.name) {
        globals->keyboard_manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kKeyboardManagerInterface, 1));
    }
}

void on_global_remove(void*, wl_registry*, uint32_t) {}

int fail(const char* why) {
    std::fprintf(stderr, "zd30_wayland_devices: %s\n", why);
    return 1;
}

// The US keymap as text in a memory file, as the keymap request wants it.
bool us_keymap(int& fd, uint32_t& size) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = context == nullptr ? nullptr
                                            : xkb_keymap_new_from_names(
                                                  context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    char* text =
        keymap == nullptr ? nullptr : xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    bool written = false;
    if (text != nullptr) {
        size = static_cast<uint32_t>(std::strlen(text) + 1);
        fd = memfd_create("keymap", MFD_CLOEXEC);
        written = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
    }
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return written;
}

volatile std::sig_atomic_t ending = 0;

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return fail("no Wayland display can be reached");
    Globals globals;
    const wl_registry_listener listener{on_global, on_global_remove};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &globals);
    wl_display_roundtrip(display);
    if (globals.seat == nullptr || globals.pointer_manager == nullptr ||
        globals.keyboard_manager == nullptr) {
        return fail("the compositor offers no virtual pointer or keyboard");
    }
    wl_proxy_marshal_constructor(globals.pointer_manager, 0, &kPointerInterface, globals.seat,
                                 nullptr);
    wl_proxy* keyboard = wl_proxy_marshal_constructor(globals.keyboard_manager, 0,
                                                      &kKeyboardInterface, globals.seat, nullptr);
    int keymap_fd = -1;
    uint32_t keymap_size = 0;
    if (!us_keymap(keymap_fd, keymap_size)) return fail("no US keymap can be made");
    wl_proxy_marshal(keyboard, 0, kKeymapFormatXkbV1, keymap_fd, keymap_size);
    if (wl_display_roundtrip(display) < 0) return fail("the devices were refused");
    close(keymap_fd);
    std::puts("ready");
    std::fflush(stdout);
    std::signal(SIGTERM, [](int) { ending = 1; });
    std::signal(SIGINT, [](int) { ending = 1; });
    while (ending == 0 && wl_display_dispatch(display) >= 0) {}
    wl_display_disconnect(display);
    return 0;
}
