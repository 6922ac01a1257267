#pragma once
// Element tables of the backlight settings window (CZD30DialogBkLightSettings)
// and the multi-key selection window (CZD30DialogBkLightMultiSelect), which
// show the same keyboard picture.

#include <cstdint>

#include "skin/skin_element.h"

namespace zd30::skin {

// Width of the coloured frame drawn around each key of the picture.
inline constexpr int kBacklightFrameWidth = 2;

// Rectangle of key index 1..68 on the backlight pictures (design pixels);
// all -1 for any other index.
SkinRect backlight_key_rect(int key_index);

// The backlight settings window's 86 elements: close (88), the seven command
// buttons with their captions (not drawn), the title and the seven caption
// labels, then the 68 keys (id 99 + key index, value = key index, caption of
// the key), two empty slots.
ElementArray backlight_settings_elements();

// The multi-key selection window's 74 elements: close (88), "Set Color" (97)
// with the title and its caption label, then the 68 keys as above, two empty
// slots.
ElementArray multi_select_elements();

}  // namespace zd30::skin
