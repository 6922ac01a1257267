/*
 * Turns a desktop's native key code (Linux input code + 8) into a virtual-key code and extended
 * flag by a linear search of a fixed table, then hands the event to KeyBoardProc. hand_to_hook
 * builds the record with low_level_event and takes the message from HookMessageRule. The rule
 * keeps held Alt and Ctrl state between calls, so it gives the right messages only if one rule
 * object sees every event of a capture source, in order.
 */
#include "hwi/hook_keymap.h"

#include <array>

#include "hwi/CZD30HWI.h"

namespace zd30 {
namespace {

// One row per known Linux input code. Codes with no row, such as 84 and 85, fall through to
// kUnknownVk. Several codes share a virtual key; for example, 144, 148 and 157 all give 0xB6.
struct KeymapRow {
    uint16_t evdev;
    uint8_t vk;
    bool extended;
};

// Linux input key code -> virtual-key code, extended flag.
constexpr std::array kKeymap{
    KeymapRow{1, 0x1B, false},  // Esc
    KeymapRow{2, 0x31, false},  // 1
    KeymapRow{3, 0x32, false},   KeymapRow{4, 0x33, false},
    KeymapRow{5, 0x34, false},   KeymapRow{6, 0x35, false},
    KeymapRow{7, 0x36, false},   KeymapRow{8, 0x37, false},
    KeymapRow{9, 0x38, false},   KeymapRow{10, 0x39, false},
    KeymapRow{11, 0x30, false},  // 0
    KeymapRow{12, 0xBD, false},  // -
    KeymapRow{13, 0xBB, false},  // =
    KeymapRow{14, 0x08, false},  // Backspace
    KeymapRow{15, 0x09, false},  // Tab
    KeymapRow{16, 'Q', false},   KeymapRow{17, 'W', false},
    KeymapRow{18, 'E', false},   KeymapRow{19, 'R', false},
    KeymapRow{20, 'T', false},   KeymapRow{21, 'Y', false},
    KeymapRow{22, 'U', false},   KeymapRow{23, 'I', false},
    KeymapRow{24, 'O', false},   KeymapRow{25, 'P', false},
    KeymapRow{26, 0xDB, false},  // [
    KeymapRow{27, 0xDD, false},  // ]
    KeymapRow{28, 0x0D, false},  // Enter
    KeymapRow{29, 0xA2, false},  // left Ctrl
    KeymapRow{30, 'A', false},   KeymapRow{31, 'S', false},
    KeymapRow{32, 'D', false},   KeymapRow{33, 'F', false},
    KeymapRow{34, 'G', false},   KeymapRow{35, 'H', false},
    KeymapRow{36, 'J', false},   KeymapRow{37, 'K', false},
    KeymapRow{38, 'L', false},   KeymapRow{39, 0xBA, false},  // ;
    KeymapRow{40, 0xDE, false},                               // '
    KeymapRow{41, 0xC0, false},                               // `
    KeymapRow{42, 0xA0, false},                               // left Shift
    KeymapRow{43, 0xDC, false},                               // backslash
    KeymapRow{44, 'Z', false},   KeymapRow{45, 'X', false},
    KeymapRow{46, 'C', false},   KeymapRow{47, 'V', false},
    KeymapRow{48, 'B', false},   KeymapRow{49, 'N', false},
    KeymapRow{50, 'M', false},   KeymapRow{51, 0xBC, false},  // ,
    KeymapRow{52, 0xBE, false},                               // .
    KeymapRow{53, 0xBF, false},                               // /
    KeymapRow{54, 0xA1, false},                               // right Shift
    KeymapRow{55, 0x6A, false},                               // keypad *
    KeymapRow{56, 0xA4, false},                               // left Alt
    KeymapRow{57, 0x20, false},                               // Space
    KeymapRow{58, 0x14, false},                               // Caps Lock
    KeymapRow{59, 0x70, false},  KeymapRow{60, 0x71, false},
    KeymapRow{61, 0x72, false},  KeymapRow{62, 0x73, false},
    KeymapRow{63, 0x74, false},  KeymapRow{64, 0x75, false},
    KeymapRow{65, 0x76, false},  KeymapRow{66, 0x77, false},
    KeymapRow{67, 0x78, false},  KeymapRow{68, 0x79, false},  // F1..F10
    KeymapRow{69, 0x90, true},                                // Num Lock
    KeymapRow{70, 0x91, false},                               // Scroll Lock
    KeymapRow{71, 0x67, false},  KeymapRow{72, 0x68, false},
    KeymapRow{73, 0x69, false},  KeymapRow{74, 0x6D, false},  // keypad -
    KeymapRow{75, 0x64, false},  KeymapRow{76, 0x65, false},
    KeymapRow{77, 0x66, false},  KeymapRow{78, 0x6B, false},  // keypad +
    KeymapRow{79, 0x61, false},  KeymapRow{80, 0x62, false},
    KeymapRow{81, 0x63, false},  KeymapRow{82, 0x60, false},  // keypad 0
    KeymapRow{83, 0x6E, false},                               // keypad .
    KeymapRow{86, 0xE2, false},   // the key beside left Shift on ISO keyboards
    KeymapRow{87, 0x7A, false},   // F11
    KeymapRow{88, 0x7B, false},   // F12
    KeymapRow{96, 0x0D, true},    // keypad Enter
    KeymapRow{97, 0xA3, true},    // right Ctrl
    KeymapRow{98, 0x6F, true},    // keypad /
    KeymapRow{99, 0x2C, true},    // Print Screen
    KeymapRow{100, 0xA5, true},   // right Alt
    KeymapRow{102, 0x24, true},   // Home
    KeymapRow{103, 0x26, true},   // Up
    KeymapRow{104, 0x21, true},   // Page Up
    KeymapRow{105, 0x25, true},   // Left
    KeymapRow{106, 0x27, true},   // Right
    KeymapRow{107, 0x23, true},   // End
    KeymapRow{108, 0x28, true},   // Down
    KeymapRow{109, 0x22, true},   // Page Down
    KeymapRow{110, 0x2D, true},   // Insert
    KeymapRow{111, 0x2E, true},   // Delete
    KeymapRow{113, 0xAD, true},   // Mute
    KeymapRow{114, 0xAE, true},   // Volume down
    KeymapRow{115, 0xAF, true},   // Volume up
    KeymapRow{119, 0x13, false},  // Pause
    KeymapRow{125, 0x5B, true},   // left Windows (Super)
    KeymapRow{126, 0x5C, true},   // right Windows (Super)
    KeymapRow{127, 0x5D, true},   // Menu
    KeymapRow{128, 0xA9, true},   // browser stop
    KeymapRow{140, 0xB7, true},   // calculator: start application 2
    KeymapRow{142, 0x5F, true},   // sleep
    KeymapRow{144, 0xB6, true},   // file manager: start application 1
    KeymapRow{148, 0xB6, true},   // launch 1
    KeymapRow{149, 0xB7, true},   // launch 2
    KeymapRow{155, 0xB4, true},   // mail
    KeymapRow{156, 0xAB, true},   // browser favourites
    KeymapRow{157, 0xB6, true},   // my computer: start application 1
    KeymapRow{158, 0xA6, true},   // browser back
    KeymapRow{159, 0xA7, true},   // browser forward
    KeymapRow{163, 0xB0, true},   // next track
    KeymapRow{164, 0xB3, true},   // play / pause
    KeymapRow{165, 0xB1, true},   // previous track
    KeymapRow{166, 0xB2, true},   // stop
    KeymapRow{171, 0xB5, true},   // media select (a consumer "configuration" key)
    KeymapRow{172, 0xAC, true},   // browser home
    KeymapRow{173, 0xA8, true},   // browser refresh
    KeymapRow{183, 0x7C, false}, KeymapRow{184, 0x7D, false},
    KeymapRow{185, 0x7E, false}, KeymapRow{186, 0x7F, false},
    KeymapRow{187, 0x80, false}, KeymapRow{188, 0x81, false},
    KeymapRow{189, 0x82, false}, KeymapRow{190, 0x83, false},
    KeymapRow{191, 0x84, false}, KeymapRow{192, 0x85, false},
    KeymapRow{193, 0x86, false}, KeymapRow{194, 0x87, false},  // F13..F24
    KeymapRow{215, 0xB4, true},                                // e-mail
    KeymapRow{217, 0xAA, true},                                // browser search
    KeymapRow{226, 0xB5, true},                                // media
};

// The virtual-key codes the table gives for Linux input codes 56 (left Alt), 100 (right Alt), 29
// (left Ctrl) and 97 (right Ctrl).
constexpr uint32_t kLeftAlt = 0xA4;
constexpr uint32_t kRightAlt = 0xA5;
constexpr uint32_t kLeftCtrl = 0xA2;
constexpr uint32_t kRightCtrl = 0xA3;

}  // namespace

// Example: X keycode 38 becomes input code 30, which maps to 'A', not extended. Codes below the
// offset, and codes with no row, return the defaults: vk kUnknownVk, extended false. The first
// matching row wins.
LowLevelKey low_level_key(uint32_t native_code) {
    if (native_code < kEvdevOffset) return {};
    const uint32_t evdev = native_code - kEvdevOffset;
    for (const KeymapRow& row : kKeymap) {
        if (row.evdev == evdev) return {row.vk, row.extended};
    }
    return {};
}

// The held flags are updated before the message is chosen, so a modifier's own event already
// counts in the result. Alt down gives WM_SYSKEYDOWN, then 'A' down gives WM_SYSKEYDOWN. Ctrl down
// while Alt is held gives WM_KEYDOWN, because ctrl is already true. Releasing Ctrl clears its flag
// first, so that release gives WM_SYSKEYUP while Alt is still down.
UINT HookMessageRule::message_for(uint32_t vk, bool release) {
    const bool down = !release;
    if (vk == kLeftAlt) left_alt_ = down;
    if (vk == kRightAlt) right_alt_ = down;
    if (vk == kLeftCtrl) left_ctrl_ = down;
    if (vk == kRightCtrl) right_ctrl_ = down;
    const bool is_alt = vk == kLeftAlt || vk == kRightAlt;
    // Alt's own flag is already cleared on its release; is_alt keeps that release a system message
    // unless Ctrl is held.
    const bool alt = left_alt_ || right_alt_ || is_alt;
    const bool ctrl = left_ctrl_ || right_ctrl_;
    const bool system = alt && !ctrl;
    if (release) return system ? WM_SYSKEYUP : WM_KEYUP;
    return system ? WM_SYSKEYDOWN : WM_KEYDOWN;
}

// scanCode keeps the native code as given, offset included. The time and dwExtraInfo fields stay
// 0.
KBDLLHOOKSTRUCT low_level_event(uint32_t native_code) {
    const LowLevelKey key = low_level_key(native_code);
    KBDLLHOOKSTRUCT event{};
    event.vkCode = key.vk;
    event.scanCode = native_code;
    event.flags = key.extended ? LLKHF_EXTENDED : 0;
    return event;
}

// The record lives in this frame, so the pointer passed as LPARAM is valid only for the duration
// of the KeyBoardProc call.
void hand_to_hook(HookMessageRule& rule, uint32_t native_code, uint32_t time, bool release) {
    KBDLLHOOKSTRUCT event = low_level_event(native_code);
    event.time = time;
    const UINT message = rule.message_for(event.vkCode, release);
    KeyBoardProc(HC_ACTION, message, reinterpret_cast<LPARAM>(&event));
}

}  // namespace zd30
