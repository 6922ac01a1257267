#pragma once
// The paint pipeline of a skinned window. The faces are first fitted once to
// the window's size (face_for_window); every paint then composes straight
// onto the window: face pieces are copied pixel for pixel, and the captions
// and the windows' own drawing are drawn in design pixels through the
// painter's scale, so text is sharp at every scale. Composition can be
// limited to an area, so a hover change recomposes only its element.

#include <QImage>
#include <QPainter>
#include <QRect>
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
// after the element's face copy and before its caption, with the painter in
// design pixels and the element's design box.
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

// The topmost caption drawn at window point `p` when it is drawn cut short;
// nothing when the caption there is whole or none is there. Elements that
// `drawn` refuses are not looked at.
std::optional<CutCaption> cut_caption_at(ElementArray& elements, const PaintState& state, Point p,
                                         const ElementFilter& drawn = {});

// `face` fitted to a window of `window` pixels: the face itself when it has
// that size; otherwise scaled smoothly, with the pixels of `colour_key`
// (0x00BBGGRR) exactly those of the face scaled by nearest sampling, which
// gives the window its shape. No pixel inside the shape takes the key
// colour, and the key colour does not bleed into the edge.
QImage face_for_window(const QImage& face, const QSize& window, int32_t colour_key);

// The window-pixel rectangle of a scaled element rect.
QRect window_rect(const SkinRect& r);

// Copies `window_area` of `face` (a face at the window's size) to the same
// place on the window, pixel for pixel, whatever the painter's transform.
void copy_face_area(QPainter& painter, const QImage& face, const QRect& window_area);

// Recomposes `window_area` (window pixels) with `painter` on the window in
// window pixels (its state is kept): the normal face first, then for every
// element with id > 0 in array order the checked face (checked, not a label)
// or the hover face (mouse point inside, not a label) over its rect, the
// decoration, and the caption of labels and text-on-element elements whose
// text is visible, fitted to its box. `faces` are the window's faces at its
// size. Elements that
// `drawn` refuses (the other pages of a window with pages) are left out.
void compose_window(QPainter& painter, const SkinFaces& faces, ElementArray& elements,
                    const PaintState& state, const QRect& window_area,
                    const ElementDecorator& decorate = {}, const ElementFilter& drawn = {});

// A progress bar: the first `width` design pixels of design area `area`,
// over its whole height, copied from `face` (the window's checked face at
// its size); the edges are scaled as element rects are.
void draw_bar(QPainter& painter, const QImage& face, const SkinRect& area, int width, float scale);

// The design-pixel area that covers `window_area`: the area divided by the
// scale, grown by two pixels (the elements and drawing it may touch).
QRect design_area_for(const QRect& window_area, float scale);

}  // namespace zd30::skin
