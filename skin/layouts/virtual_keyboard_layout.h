#pragma once
// Element table of the virtual keyboard window (ZD30DialogVirtual): a
// full-size keyboard of 104 keys, OK and Cancel, the title.

#include <cstdint>

#include "skin/skin_element.h"

namespace zd30::skin {

inline constexpr int32_t kVirtualOkId = 89;
inline constexpr int32_t kVirtualCancelId = 90;
inline constexpr int32_t kVirtualTitleId = 88;
inline constexpr int kVirtualKeyCount = 104;
// Slot of the first key; key n (0-based, in KeyCode order) is in slot
// kVirtualFirstKeySlot + n with id slot + 94.
inline constexpr int kVirtualFirstKeySlot = 6;
inline constexpr int32_t kVirtualKeyIdOffset = 94;
// The report box (control 1001) in design pixels.
inline constexpr SkinRect kVirtualReportBox{20, 305, 520, 337};

// The window's 110 elements: slot 0 empty, OK and Cancel buttons, the title
// (font 17) and button captions, then the 104 keys in KeyCode order (codes
// 1-74, then 78-107), each with value = its KeyCode and its caption in both
// languages.
ElementArray virtual_keyboard_elements();

}  // namespace zd30::skin
