/*
 * Maps keys of the compositor's keymap to reference evdev numbers, first by key name and then by
 * the symbol typed, and reads modifier masks from the keymap. ModifierKeys turns modifier state
 * into left-key presses and releases, skipping state that was present at the baseline or is
 * already held by a real key.
 */
#include "hwi/wayland_keymap.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>

#include "hwi/hook_keymap.h"

namespace zd30 {
namespace {

// The keyboard the reference keymap describes: key numbers are evdev + 8.
constexpr xkb_rule_names kReferenceNames{"evdev", "pc105", "us", "", ""};

// The first symbol of `keycode` at `level` of its first layout.
xkb_keysym_t symbol_at(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_level_index_t level) {
    const xkb_keysym_t* symbols = nullptr;
    // Layout 0 is always used, whatever group is active.
    const int count = xkb_keymap_key_get_syms_by_level(keymap, keycode, 0, level, &symbols);
    return count > 0 ? symbols[0] : XKB_KEY_NoSymbol;
}

// The keys of each modifier, left first, numbered as the capture's table
// takes them.
struct ModifierRow {
    uint32_t left;
    uint32_t right;
};
// The rows follow the Modifier enum's order, the same order as masks_ and the names in set_keymap.
constexpr std::array<ModifierRow, ModifierKeys::kModifierCount> kModifierRows{{
    {KEY_LEFTSHIFT + kEvdevOffset, KEY_RIGHTSHIFT + kEvdevOffset},
    {KEY_LEFTCTRL + kEvdevOffset, KEY_RIGHTCTRL + kEvdevOffset},
    {KEY_LEFTALT + kEvdevOffset, KEY_RIGHTALT + kEvdevOffset},
    {KEY_LEFTMETA + kEvdevOffset, KEY_RIGHTMETA + kEvdevOffset},
}};

}  // namespace

WaylandKeymap::WaylandKeymap() {
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // Without a context, set_keymap always fails and keys stay evdev-numbered.
    if (context_ == nullptr) return;
    // Keymaps of virtual keyboards often draw warnings that mean nothing here.
    xkb_context_set_log_level(context_, XKB_LOG_LEVEL_CRITICAL);
    // Null when the keymap data is missing; native_code then returns keycodes unchanged.
    reference_ = xkb_keymap_new_from_names(context_, &kReferenceNames, XKB_KEYMAP_COMPILE_NO_FLAGS);
}

WaylandKeymap::~WaylandKeymap() {
    xkb_keymap_unref(keymap_);
    xkb_keymap_unref(reference_);
    xkb_context_unref(context_);
}

bool WaylandKeymap::set_keymap(std::string_view text) {
    // The old keymap is dropped before parsing, so a keymap that cannot be read leaves none.
    // masks_ keeps its previous values.
    xkb_keymap_unref(keymap_);
    keymap_ = nullptr;
    if (context_ == nullptr) return false;
    // Example: "abc\0" followed by padding is cut to "abc"; text without a NUL is kept whole.
    text = text.substr(0, text.find('\0'));  // the compositor's keymap ends with a NUL
    keymap_ = xkb_keymap_new_from_buffer(context_, text.data(), text.size(),
                                         XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap_ == nullptr) return false;
    const char* names[] = {XKB_MOD_NAME_SHIFT, XKB_MOD_NAME_CTRL, XKB_MOD_NAME_ALT,
                           XKB_MOD_NAME_LOGO};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap_, names[i]);
        // A modifier index of 2 gives a mask of 4; a modifier the keymap lacks gets 0 and never
        // shows as active.
        masks_[i] = index == XKB_MOD_INVALID ? 0 : 1u << index;
    }
    return true;
}

unsigned WaylandKeymap::modifiers_in(uint32_t state) const {
    unsigned active = 0;
    for (std::size_t m = 0; m < std::size(masks_); ++m) {
        // With the default masks {1, 4, 8, 64}, a state of 0x41 gives bits 0 and 3: Shift and
        // Logo.
        if ((state & masks_[m]) != 0) active |= 1u << m;
    }
    return active;
}

bool WaylandKeymap::repeats(uint32_t keycode) const {
    // With no keymap every key repeats, modifiers included.
    return keymap_ == nullptr || xkb_keymap_key_repeats(keymap_, keycode) != 0;
}

uint32_t WaylandKeymap::native_code(uint32_t keycode) const {
    if (keymap_ == nullptr || reference_ == nullptr) return keycode;
    // 0 serves as not found for both lookups.
    if (const uint32_t code = by_name(keycode); code != 0) return code;
    if (const uint32_t code = by_symbol(keycode); code != 0) return code;
    return keycode;
}

uint32_t WaylandKeymap::by_name(uint32_t keycode) const {
    const char* name = xkb_keymap_key_get_name(keymap_, keycode);
    if (name == nullptr) return 0;
    const xkb_keycode_t code = xkb_keymap_key_by_name(reference_, name);
    return code == XKB_KEYCODE_INVALID ? 0 : code;
}

uint32_t WaylandKeymap::by_symbol(uint32_t keycode) const {
    const xkb_keysym_t wanted = symbol_at(keymap_, keycode, 0);
    if (wanted == XKB_KEY_NoSymbol) return 0;
    // A symbol's own key first ("a"), then a key that types it shifted ("A").
    for (xkb_level_index_t level = 0; level < 2; ++level) {
        for (xkb_keycode_t code = xkb_keymap_min_keycode(reference_);
             code <= xkb_keymap_max_keycode(reference_); ++code) {
            if (symbol_at(reference_, code, level) == wanted) return code;
        }
    }
    return 0;
}

void ModifierKeys::key(const KeyChange& change) {
    const bool modifier = std::any_of(kModifierRows.begin(), kModifierRows.end(), [&](auto& row) {
        return row.left == change.native_code || row.right == change.native_code;
    });
    if (!modifier) return;
    // Erasing before the push keeps each key at most once in held_.
    std::erase(held_, change.native_code);
    if (!change.release) held_.push_back(change.native_code);
}

bool ModifierKeys::held_by_key(int modifier) const {
    const ModifierRow& row = kModifierRows[static_cast<std::size_t>(modifier)];
    return std::find(held_.begin(), held_.end(), row.left) != held_.end() ||
           std::find(held_.begin(), held_.end(), row.right) != held_.end();
}

std::vector<KeyChange> ModifierKeys::state(unsigned active) {
    if (baseline_pending_) {
        // The first state after a restart is recorded as the baseline and produces no events.
        baseline_pending_ = false;
        baseline_ = active;
        return {};
    }
    // Example: Shift held at enter is in the baseline; once Shift leaves the state its bit is
    // cleared, and a later Shift reported only as state is pressed.
    baseline_ &= active;  // a modifier held from before counts again once let go
    std::vector<KeyChange> changes;
    for (int m = 0; m < kModifierCount; ++m) {
        const unsigned bit = 1u << m;
        const uint32_t left = kModifierRows[static_cast<std::size_t>(m)].left;
        const bool wanted = (active & bit) != 0 && (baseline_ & bit) == 0 && !held_by_key(m);
        const bool pressed = (pressed_for_state_ & bit) != 0;
        if (wanted && !pressed) {
            pressed_for_state_ |= bit;
            changes.push_back({left, false});
        } else if (!wanted && pressed && (active & bit) == 0) {
            pressed_for_state_ &= ~bit;
            changes.push_back({left, true});
        }
    }
    return changes;
}

}  // namespace zd30
