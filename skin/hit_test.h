#pragma once
// The hit test and the click dispatch of a skinned window, as plain functions
// over its element array. Plain C++.

#include <functional>
#include <vector>

#include "skin/skin_constants.h"
#include "skin/skin_element.h"
#include "skin/skin_geometry.h"

namespace zd30::skin {

// Extra condition an element must meet to take part in the hit test and the
// click dispatch (a window with pages hides the elements of other pages).
// Receives the element and its index; an empty filter accepts every element.
using ElementFilter = std::function<bool(const SkinElement&, int index)>;

struct HitTestResult {
    int answer = kHitCaption;           // a HitTestAnswer
    std::vector<SkinRect> invalidated;  // rects whose hover flag changed, to repaint
};

// Answers the hit test for client point `p` of a client_width x client_height
// window and updates every clickable element's hover flag (id > 0, not a
// label, accepted by `filter`). Client (1) when some such element contains
// `p`; else bottom-right (17), right (11) or bottom (15) within the sizing
// margin of those edges; else caption (2). Hover is set on every element
// containing `p`, overlapping ones included, and cleared on the others.
HitTestResult hit_test(ElementArray& elements, Point p, int client_width, int client_height,
                       const ElementFilter& filter = {});

// The command of a click released at client point `p`: the id of the first
// element in array order with id > 0, not a label, accepted by `filter`, that
// contains `p`; kNoCommand when there is none.
int click_command(const ElementArray& elements, Point p, const ElementFilter& filter = {});

}  // namespace zd30::skin
