// From a desktop's key numbers to the low-level events KeyBoardProc takes.
//
// Both X11 keycodes and Wayland's native scan codes are the Linux input
// (evdev) key code + 8, so one table serves every capture source. Keys are
// told by position, as virtual-key codes are on a US layout.
#pragma once

#include <cstdint>

#include "hwi/hook_event.h"

namespace zd30 {

// X keycodes and Wayland's native scan codes: the Linux input key code + 8.
inline constexpr uint32_t kEvdevOffset = 8;

// The virtual-key code given to a key the table does not know.
inline constexpr uint32_t kUnknownVk = 0xFF;

struct LowLevelKey {
    uint32_t vk = kUnknownVk;
    bool extended = false;
};

// The virtual-key code and extended flag of the key with X keycode
// `native_code`; vk kUnknownVk when the key has none.
LowLevelKey low_level_key(uint32_t native_code);

// Chooses the message of each key event as the Windows keyboard does: a
// key goes down or up as a system message (WM_SYSKEYDOWN / WM_SYSKEYUP)
// while Alt is held and Ctrl is not, the Alt key's own events included.
class HookMessageRule {
public:
    // The message for `vk` going down (release false) or up; updates the
    // held Alt and Ctrl keys.
    UINT message_for(uint32_t vk, bool release);

private:
    bool left_alt_ = false;
    bool right_alt_ = false;
    bool left_ctrl_ = false;
    bool right_ctrl_ = false;
};

// Fills the event record for one key event.
KBDLLHOOKSTRUCT low_level_event(uint32_t native_code);

// Hands one key event of a capture source to KeyBoardProc, with the message
// `rule` chooses for it.
void hand_to_hook(HookMessageRule& rule, uint32_t native_code, uint32_t time, bool release);

}  // namespace zd30
