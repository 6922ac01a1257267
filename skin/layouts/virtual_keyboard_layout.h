#pragma once
// Element table of the virtual keyboard window (ZD30DialogVirtual): a
// full-size keyboard of 104 keys, OK and Cancel, the title.

#include <cstdint>

#include "skin/layouts/id_range.h"
#include "skin/skin_element.h"

namespace zd30::skin {

// OK and Cancel buttons (their caption labels share their ids) and the title.
inline constexpr int32_t kVirtualKeyboardOk = 89;
inline constexpr int32_t kVirtualKeyboardCancel = 90;
inline constexpr int32_t kVirtualKeyboardTitle = 88;
// The 104 keys in KeyCode order: key n (0-based) has id
// kVirtualKeyboardKeys.at(n) and sits in slot kVirtualKeyboardFirstKeySlot + n.
inline constexpr IdRange kVirtualKeyboardKeys{100, 104};
inline constexpr int kVirtualKeyboardFirstKeySlot = 6;
// The report box: control id and place in design pixels.
inline constexpr int32_t kVirtualKeyboardReportBoxId = 1001;
inline constexpr SkinRect kVirtualKeyboardReportBox{20, 305, 520, 337};

// The window's 110 elements: slot 0 empty, OK and Cancel buttons, the title
// (font 17) and button captions, then the 104 keys in KeyCode order (codes
// 1-74, then 78-107), each with value = its KeyCode and its caption in both
// languages.
ElementArray virtual_keyboard_elements();

}  // namespace zd30::skin
