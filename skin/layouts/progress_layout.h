#pragma once
// Element table of the progress window (CZD30DialogProgress).

#include <cstdint>

#include "skin/skin_element.h"

namespace zd30::skin {

// Buttons; either closes the window with Cancel.
inline constexpr int32_t kProgressClose = 89;
inline constexpr int32_t kProgressCancel = 93;
// The window's title label.
inline constexpr int32_t kProgressTitle = 188;

// Where the progress bar grows, in design pixels: it is copied from the
// checked face, `kProgressBarMaxWidth` wide when full (a key job at slot 407).
inline constexpr SkinRect kProgressBarArea{40, 150, 365, 172};
inline constexpr int kProgressBarMaxWidth = 325;

// The window's 107 elements: the close and Cancel buttons, the warning
// (187), title (188) and Cancel caption (193) labels; the rest empty.
ElementArray progress_elements();

}  // namespace zd30::skin
