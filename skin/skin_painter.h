#pragma once
// The paint pipeline of a skinned window: the faces and the element states
// are composed on a design-size canvas, which is then drawn onto the window
// once, smoothly scaled. Both steps can be limited to an area, so a hover
// change recomposes and redraws only the element it concerns.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <functional>
#include <optional>
#include <string>

#include "skin/caption_fit.h"
#include "skin/font_table.h"
#include "skin/hit_test.h"
#include "skin/skin_element.h"
#include "skin/skin_faces.h"
#include "skin/skin_geometry.h"

namespace zd30::skin {

// A window's own drawing on an element (the main window's kind bars), called
// after the element's face copy and before its caption, with the canvas
// painter and the element's design box.
using ElementDecorator = std::function<void(QPainter&, const SkinElement&, const QRect&)>;

// What the painter reads besides the faces and the elements.
struct PaintState {
    float scale = 1.0f;
    Point mouse{-1, -1};  // last point of the hit test, window pixels
    const std::string* language = nullptr;
    const FontTable* fonts = nullptr;
};

// Qt alignment and wrapping flags for a caption's text format (0 left,
// 1 centred; 2 right, 4 vertical centre, 8 bottom, 0x10 word wrap may be
// combined). Captions are top-aligned unless asked otherwise.
int qt_text_flags(int32_t text_format);

// Whether the painter draws the caption of `e`: a label or a text-on-element
// element whose text is visible.
bool draws_caption(const SkinElement& e);

// The caption of `e` as the painter draws it: its text in the language of
// `state`, fitted into its caption box (caption_fit.h).
FittedCaption fitted_caption(SkinElement& e, const PaintState& state);

// A caption drawn cut short: the whole caption and the window pixels of the
// box it is drawn in.
struct CutCaption {
    QString whole;
    QRect box;
};

// The topmost caption drawn at window point `p` when it is drawn cut short; nothing when the
// caption there is whole or none is there. Elements that `drawn` refuses are not looked at.
std::optional<CutCaption> cut_caption_at(ElementArray& elements, const PaintState& state, Point p,
                                         const ElementFilter& drawn = {});

// Recomposes `area` (design pixels) through `canvas`, a painter on a device
// in design pixels at least the faces' size (the painter's state is kept):
// normal face first, then for every element with id > 0 in array order
// the checked face (checked, not a label) or the hover face (mouse point
// inside, not a label), the decoration, and the caption of labels and
// text-on-element elements whose text is visible, fitted to its box. Elements that `drawn`
// refuses (the other pages of a window with pages) are left out.
void compose_canvas(QPainter& canvas, const SkinFaces& faces, ElementArray& elements,
                    const PaintState& state, const QRect& area,
                    const ElementDecorator& decorate = {}, const ElementFilter& drawn = {});

// A progress bar: the first `width` design pixels of `area`, over its whole
// height, copied from `face` (the window's checked face).
void draw_bar(QPainter& canvas, const QImage& face, const SkinRect& area, int width);

// The design-pixel area to recompose so that `window_area` can be redrawn
// from a smooth stretch: the area divided by the scale, grown by two pixels
// for the filter's neighbours, within the canvas.
QRect design_area_for(const QRect& window_area, float scale, const QSize& design_size);

// Draws `canvas` onto `target` stretched to trunc(scale x size), smoothly,
// touching only `window_region`.
void present_canvas(QPainter& target, const QImage& canvas, float scale,
                    const QRegion& window_region);

}  // namespace zd30::skin
