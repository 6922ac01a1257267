#pragma once
// Element table of the progress window (CZD30DialogProgress).

#include "skin/skin_element.h"

namespace zd30::skin {

// Where the progress bar grows, in design pixels: it is copied from the
// checked face, `kProgressBarMaxWidth` wide when full (a key job at slot 407).
inline constexpr SkinRect kProgressBarArea{40, 150, 365, 172};
inline constexpr int kProgressBarMaxWidth = 325;

// The window's 107 elements: close (89) and Cancel (93) buttons, the warning
// (187), title (188) and Cancel caption (193) labels; the rest empty.
ElementArray progress_elements();

}  // namespace zd30::skin
