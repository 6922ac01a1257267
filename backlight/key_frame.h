#pragma once
// Where the coloured frame of a key of the backlight pictures goes: four bars
// of kBacklightFrameWidth design pixels just outside the key's rectangle.
// Plain C++.

#include <array>

#include "skin/skin_element.h"
#include "skin/skin_geometry.h"

namespace zd30::backlight {

// The four bars around a key whose (scaled) rectangle is `rect`, in design
// pixels: with l, t, r, b the edges divided by `scale`, the left bar spans
// l-2..l and the right bar r..r+2 from t-2 to b+2; the top bar t-2..t and the
// bottom bar b..b+2 from l to r. Every edge is truncated after the arithmetic.
// Order: left, right, top, bottom.
std::array<skin::Box, 4> frame_bars(const skin::SkinRect& rect, float scale);

}  // namespace zd30::backlight
