#pragma once
// Drawing primitives shared by every face: the window body, wells, buttons,
// keycaps, list rows, radio marks, glyph buttons and fitted text. All take a
// QPainter with antialiasing on and rectangles in design pixels.

#include <QPainter>
#include <QRect>
#include <QString>

#include "res/generator/face_palette.h"
#include "skin/skin_element.h"

namespace zd30::res {

// QRect of an element rectangle (left/top inclusive, right/bottom exclusive).
QRect to_qrect(const skin::SkinRect& r);

// The rounded graphite body filling `face` (the face's whole rectangle) with a
// rim light, and a darker title strip `title_height` pixels high.
void draw_window_body(QPainter& p, const QRect& face, int title_height);

// A recessed well (lists, text boxes, progress track) around `r`.
void draw_well(QPainter& p, const QRect& r, int radius = 4);

// A raised button filling `r` in the given look.
void draw_button(QPainter& p, const QRect& r, Look look, int radius = 5);

// A flat field that only shows a look when hovered or checked (buttons that
// sit under a caption and have no frame of their own).
void draw_flat_field(QPainter& p, const QRect& r, Look look);

// Glyphs of the small icon buttons.
enum class Glyph { Close, Minimise, Help };

// A round icon button with its glyph.
void draw_glyph_button(QPainter& p, const QRect& r, Look look, Glyph glyph);

// A keycap filling `r` with its legend fitted inside. `assigned_look` tints a
// checked key (an assigned key of the main window) instead of filling it.
void draw_keycap(QPainter& p, const QRect& r, Look look, const QString& legend,
                 int max_font_px = 13, int bottom_reserve = 0);

// A list row: nothing when normal, a light strip when hovered, an accent
// strip when checked.
void draw_list_row(QPainter& p, const QRect& r, Look look);

// A radio mark: a ring in a square of side min(w, h) at the left of `r`,
// filled with the accent when checked.
void draw_radio(QPainter& p, const QRect& r, Look look);

// Text fitted into `r`: the largest pixel size from max_px down to min_px
// that fits on one line, else two lines split near the middle.
void draw_fitted_text(QPainter& p, const QRect& r, const QString& text, const QColor& colour,
                      int max_px, int min_px = 7, bool bold = false);

// A font of the faces at a pixel size (WenQuanYi Micro Hei for Chinese text,
// DejaVu Sans Condensed for legends).
QFont face_font(int pixel_size, bool bold = false, bool chinese = false);

}  // namespace zd30::res
