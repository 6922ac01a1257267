#include "backlight/key_frame.h"

#include "skin/layouts/backlight_layout.h"

namespace zd30::backlight {
namespace {

// A box from corner (x1, y1) to corner (x2, y2), the far corner outside it.
skin::Box between(float x1, float y1, float x2, float y2) {
    const auto left = static_cast<int>(x1);
    const auto top = static_cast<int>(y1);
    return {left, top, static_cast<int>(x2) - left, static_cast<int>(y2) - top};
}

}  // namespace

std::array<skin::Box, 4> frame_bars(const skin::SkinRect& rect, float scale) {
    constexpr auto w = static_cast<float>(skin::kBacklightFrameWidth);
    const float l = static_cast<float>(rect.left) / scale;
    const float t = static_cast<float>(rect.top) / scale;
    const float r = static_cast<float>(rect.right) / scale;
    const float b = static_cast<float>(rect.bottom) / scale;
    return {between(l - w, t - w, l, b + w), between(r, t - w, r + w, b + w),
            between(l, t - w, r, t), between(l, b, r, b + w)};
}

}  // namespace zd30::backlight
