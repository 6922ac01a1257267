#pragma once
// Drawing of the press-count heat map on a canvas in design pixels: a key
// tinted with its place on the heat scale, its caption and its count, and
// the legend of the scale. The main window draws them over its keyboard
// picture; the picture 93TKCTL writes (heat_map_picture.h) is made of the
// same pieces.

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRect>
#include <QString>
#include <string_view>

#include "skin/heat_scale.h"

namespace zd30::skin {

// The font of the heat map's texts at a pixel size (the system's face, as
// the font table's).
QFont heat_font(int pixel_size, bool bold = false);

// The whole scale as a gradient from `from` (no presses) to `to` (the most).
QLinearGradient heat_scale_gradient(const QPointF& from, const QPointF& to);

// The part of a key's box that carries its tint (inside a small margin, so
// that the key's outline stays visible around it).
QRect heat_key_tint_area(const QRect& box);

// One key: the tint of `count` on `range` over heat_key_tint_area(box), the
// caption in its upper half and the count (heat_count_text) in its lower
// half, both in the ink that reads on the tint. `highlighted` (the pointer
// or the keyboard focus is on the key) draws a ring in that ink.
void draw_heat_key(QPainter& canvas, const QRect& box, const QString& caption, int count,
                   const HeatRange& range, bool highlighted = false);

// The legend in `box` (about 38 pixels high): its title in `language`, a
// colour bar from no presses to the greatest count with the counts at its
// ends and middle under it; when every count is zero, an even bar and the
// words that nothing was counted.
void draw_heat_legend(QPainter& canvas, const QRect& box, const HeatRange& range,
                      std::string_view language);

}  // namespace zd30::skin
