/*
 * Converts between design pixels and window pixels by one float scale, truncating every result
 * toward zero. Element rects are scaled once in place; painting maps them back with design_box and
 * caption_box, while labels are never scaled and pass through both ways unchanged.
 */
#include "skin/skin_geometry.h"

#include "skin/skin_constants.h"

namespace zd30::skin {
namespace {

int32_t scaled(int32_t value, float scale) {
    return static_cast<int32_t>(static_cast<float>(value) * scale);
}

int32_t unscaled(int32_t value, float scale) {
    return static_cast<int32_t>(static_cast<float>(value) / scale);
}

Box box_of(const SkinRect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

float scale_factor(int screen_height) {
    // Example: a 1440-pixel screen gives 1.333; a 900-pixel screen gives 0.833, which is raised to
    // 1.0 so windows are never shrunk.
    const auto s = static_cast<float>(screen_height / kDesignScreenHeight);
    return s < 1.0f ? 1.0f : s;
}

Box window_placement(int screen_width, int screen_height, int face_width, int face_height,
                     float scale) {
    const float w = scale * static_cast<float>(face_width);
    const float h = scale * static_cast<float>(face_height);
    // On a screen smaller than the scaled window, x or y comes out negative.
    return {static_cast<int>((static_cast<float>(screen_width) - w) / 2),
            static_cast<int>((static_cast<float>(screen_height) - h) / 2), static_cast<int>(w),
            static_cast<int>(h)};
}

Box centred_on(const Box& owner, int width, int height) {
    return {owner.x + (owner.width - width) / 2, owner.y + (owner.height - height) / 2, width,
            height};
}

void scale_elements(ElementArray& elements, float scale) {
    for (SkinElement& e : elements) {
        if (e.label) continue;
        e.rect = {scaled(e.rect.left, scale), scaled(e.rect.top, scale),
                  scaled(e.rect.right, scale), scaled(e.rect.bottom, scale)};
    }
}

bool contains(const SkinRect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

Box design_box(const SkinElement& element, float scale) {
    if (element.label) return box_of(element.rect);
    const SkinRect& r = element.rect;
    // Width and height come from the scaled difference, so they can differ from caption_box: at s
    // = 1.5, left 1 and right 3 give x 0 and width 1 here, but width 2 in caption_box.
    return {unscaled(r.left, scale), unscaled(r.top, scale), unscaled(r.right - r.left, scale),
            unscaled(r.bottom - r.top, scale)};
}

Box caption_box(const SkinElement& element, float scale) {
    if (element.label) return box_of(element.rect);
    const SkinRect& r = element.rect;
    return box_of({unscaled(r.left, scale), unscaled(r.top, scale), unscaled(r.right, scale),
                   unscaled(r.bottom, scale)});
}

}  // namespace zd30::skin
