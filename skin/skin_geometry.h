#pragma once
// Scaling of skinned windows: the program-wide scale factor, a window's size
// and place on the screen, the scaling of element rectangles at the end of a
// window's initialisation, and the way back to design pixels for painting.
// Plain C++. Every conversion truncates, as the design pixel tables expect.

#include "skin/skin_element.h"

namespace zd30::skin {

struct Point {
    int x = 0;
    int y = 0;
};

// A rectangle as position and size.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The scale factor for a screen `screen_height` pixels high: the height over
// 1080, never below 1.0.
float scale_factor(int screen_height);

// Where a window whose normal face is face_width x face_height design pixels
// goes on a screen_width x screen_height screen: centred, sized by `scale`.
Box window_placement(int screen_width, int screen_height, int face_width, int face_height,
                     float scale);

// A window of size `window` centred on an owner occupying `owner`.
Box centred_on(const Box& owner, int width, int height);

// Multiplies left, top, right and bottom of every non-label element by
// `scale`, truncating. Labels keep their design coordinates.
void scale_elements(ElementArray& elements, float scale);

// Whether `p` lies in `r`: left and top inclusive, right and bottom exclusive.
bool contains(const SkinRect& r, Point p);

// The design-pixel box an element is painted in: a label's rect as stored;
// for other elements x = left/s, y = top/s, width = (right-left)/s,
// height = (bottom-top)/s, each quotient truncated separately.
Box design_box(const SkinElement& element, float scale);

// The design-pixel box a caption is drawn in: a label's rect as stored; for a
// text-on-element element each edge divided by s and truncated.
Box caption_box(const SkinElement& element, float scale);

}  // namespace zd30::skin
