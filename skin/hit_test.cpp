/*
 * Decides which elements a pointer is over and which command a click gives, skipping labels, ids
 * of 0 or below and elements the filter rejects. hit_test also keeps each element's hover flag in
 * step and returns the rects whose flag changed.
 */
#include "skin/hit_test.h"

namespace zd30::skin {
namespace {

bool clickable(const SkinElement& e, int index, const ElementFilter& filter) {
    return e.id > 0 && !e.label && (!filter || filter(e, index));
}

int sizing_answer(Point p, int client_width, int client_height) {
    // Strict comparisons: a point exactly kSizingMargin from the edge still counts as caption.
    const bool right = p.x > client_width - kSizingMargin;
    const bool bottom = p.y > client_height - kSizingMargin;
    if (right && bottom) return kHitBottomRight;
    if (right) return kHitRight;
    if (bottom) return kHitBottom;
    return kHitCaption;
}

}  // namespace

HitTestResult hit_test(ElementArray& elements, Point p, int client_width, int client_height,
                       const ElementFilter& filter) {
    HitTestResult result;
    bool on_element = false;
    // No early exit, so every clickable element's hover is updated, even after a hit.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SkinElement& e = elements[i];
        if (!clickable(e, static_cast<int>(i), filter)) continue;
        const bool inside = contains(e.rect, p);
        on_element = on_element || inside;
        if (inside != e.hover) {
            e.hover = inside;
            result.invalidated.push_back(e.rect);
        }
    }
    result.answer = on_element ? kHitClient : sizing_answer(p, client_width, client_height);
    return result;
}

int click_command(const ElementArray& elements, Point p, const ElementFilter& filter) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const SkinElement& e = elements[i];
        if (clickable(e, static_cast<int>(i), filter) && contains(e.rect, p)) return e.id;
    }
    return kNoCommand;
}

}  // namespace zd30::skin
