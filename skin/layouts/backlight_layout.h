#pragma once
// Element tables of the backlight settings window (CZD30DialogBkLightSettings)
// and the multi-key selection window (CZD30DialogBkLightMultiSelect), which
// show the same keyboard picture.

#include <cstdint>

#include "model/key_codes.h"
#include "model/keyboard_layout.h"
#include "skin/layouts/id_range.h"
#include "skin/skin_element.h"

namespace zd30::skin {

// Buttons of the backlight settings window; each but close has a caption
// label of the same id. The title label shares the close button's id.
inline constexpr int32_t kBacklightClose = 88;
inline constexpr int32_t kBacklightRead = 89;
inline constexpr int32_t kBacklightDefault = 90;
inline constexpr int32_t kBacklightWrite = 91;
inline constexpr int32_t kBacklightCancel = 92;
inline constexpr int32_t kBacklightOk = 94;
inline constexpr int32_t kBacklightSetAll = 95;
inline constexpr int32_t kBacklightMultiKey = 97;
inline constexpr int32_t kBacklightTitle = 88;

// Buttons of the multi-key selection window; "Set Color" has a caption label
// of the same id, the title label shares the close button's id.
inline constexpr int32_t kMultiSelectClose = 88;
inline constexpr int32_t kMultiSelectSetColour = 97;
inline constexpr int32_t kMultiSelectTitle = 88;

// The 68 keys of both windows: key index k (1..68) has id
// kBacklightKeys.at(k - 1), that is 99 + k, and value k.
inline constexpr IdRange kBacklightKeys{model::kKeyElementBase + 1, model::kKeyCount};

// Width of the coloured frame drawn around each key of the picture.
inline constexpr int kBacklightFrameWidth = 2;

// Rectangle of key index 1..68 on the backlight pictures (design pixels);
// all -1 for any other index.
SkinRect backlight_key_rect(int key_index);

// The backlight settings window's 86 elements: close, the seven command
// buttons with their captions (not drawn), the title and the seven caption
// labels, then the 68 keys (value = key index, caption of the key), two
// empty slots.
ElementArray backlight_settings_elements();

// The multi-key selection window's 74 elements: close, "Set Color", the
// title and the caption label of "Set Color", then the 68 keys as above, two
// empty slots.
ElementArray multi_select_elements();

}  // namespace zd30::skin
