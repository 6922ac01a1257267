// The low-level keyboard event that the capture hands to KeyBoardProc, and
// the four keyboard messages it comes with. The values are the Windows ones,
// so the key settings window decodes the same numbers on every desktop.
#pragma once

#include <cstdint>

#include "platform/messages/messages.h"

// One key event: `event` of KeyBoardProc points at one of these.
struct KBDLLHOOKSTRUCT {
    uint32_t vkCode;    // virtual-key code, left/right modifiers told apart (0xA0..0xA5)
    uint32_t scanCode;  // the desktop's own key number (not passed on)
    uint32_t flags;     // LLKHF_EXTENDED for keys of the extended block
    uint32_t time;      // not passed on
    uintptr_t dwExtraInfo;
};

inline constexpr uint32_t LLKHF_EXTENDED = 0x01;
inline constexpr int HC_ACTION = 0;

inline constexpr UINT WM_KEYDOWN = 0x100;
inline constexpr UINT WM_KEYUP = 0x101;
inline constexpr UINT WM_SYSKEYDOWN = 0x104;  // a key goes down while Alt is held
inline constexpr UINT WM_SYSKEYUP = 0x105;    // a key comes up while Alt is held
