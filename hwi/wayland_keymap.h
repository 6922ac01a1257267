// From the keys of a Wayland keyboard to the key numbers the capture's table
// knows (Linux input key code + 8), and the modifier keys a keyboard reports
// only as modifier state.
//
// The compositor sends each client the keymap of the keyboard in use. A
// physical keyboard's keymap names its keys by position (<AC01>, <RTRN>,
// ...); those names lead to the key's number on the reference evdev keymap,
// whatever the layout. A virtual keyboard (an input method, a remote desktop,
// a typing tool) may number its keys freely and name them anything; its keys
// are then found by the symbol they type on the reference keymap.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct xkb_context;
struct xkb_keymap;

namespace zd30 {

class WaylandKeymap {
public:
    // Builds the reference keymap (evdev rules, pc105, us) from the system's
    // keymap data; without that data keys are taken to be evdev-numbered.
    WaylandKeymap();
    ~WaylandKeymap();
    WaylandKeymap(const WaylandKeymap&) = delete;
    WaylandKeymap& operator=(const WaylandKeymap&) = delete;

    // Takes the keymap the compositor sent (XKB text, as many bytes as
    // `text` holds up to a NUL). False when it cannot be read: keys are then
    // taken to be evdev-numbered.
    bool set_keymap(std::string_view text);

    // The evdev-numbered code (evdev code + 8) of key `keycode` of the
    // current keymap; `keycode` itself when nothing better is known.
    uint32_t native_code(uint32_t keycode) const;

    // The modifiers in effect in modifier state `state` of the current
    // keymap, as ModifierKeys takes them (bit i for its Modifier i).
    unsigned modifiers_in(uint32_t state) const;

    // Whether key `keycode` of the current keymap repeats while held
    // (modifiers and locks do not); true when no keymap could be read.
    bool repeats(uint32_t keycode) const;

private:
    uint32_t by_name(uint32_t keycode) const;
    uint32_t by_symbol(uint32_t keycode) const;

    xkb_context* context_ = nullptr;
    xkb_keymap* reference_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    // Each Modifier's bits in the keymap's state; the usual real modifiers
    // until a keymap says otherwise.
    uint32_t masks_[4] = {1u << 0, 1u << 2, 1u << 3, 1u << 6};
};

// One key event: evdev-numbered code and direction.
struct KeyChange {
    uint32_t native_code;
    bool release;
    bool operator==(const KeyChange&) const = default;
};

// Keeps the held modifier keys in step with the modifier state. A keyboard
// that reports Super, Ctrl, Alt or Shift only as state (no key event) gets
// the left key of that modifier pressed when the state appears and released
// when it goes. State already there when the capture starts is left alone.
class ModifierKeys {
public:
    enum Modifier { kShift, kCtrl, kAlt, kLogo, kModifierCount };

    // A key event seen: keeps track of held modifier keys.
    void key(const KeyChange& change);
    // The modifiers now in effect (bit i for Modifier i); returns the key
    // events that bring the held keys in line, in order.
    std::vector<KeyChange> state(unsigned active);
    // The next state() is the starting point: nothing is pressed for it.
    void restart() { baseline_pending_ = true; }

private:
    bool held_by_key(int modifier) const;

    std::vector<uint32_t> held_;  // evdev-numbered modifier keys down
    unsigned pressed_for_state_ = 0;
    unsigned baseline_ = 0;
    bool baseline_pending_ = true;
};

}  // namespace zd30
