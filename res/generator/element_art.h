#pragma once
// How the elements of a window table appear on its faces: each element gets
// an art kind, and the same routine draws every element in the look of the
// face being made (normal, hover or checked). Labels never leave a mark:
// their captions are drawn by the program.

#include <QPainter>
#include <functional>

#include "res/generator/face_palette.h"
#include "skin/skin_element.h"

namespace zd30::res {

enum class Art {
    kNone,        // nothing on the face (labels, empty slots)
    kButton,      // raised button without text (a label carries its caption)
    kFlatField,   // frameless field under a caption; shows only hover/checked
    kListRow,     // a row of a list drawn in a well
    kKeycap,      // a key with its caption as legend
    kCodeButton,  // a square button with the short legend of its code (value2)
    kRadio,       // a radio mark at the left of the element
    kTab,         // a page tab of the key settings window
    kLayerPad,    // a layer selector of the main window
    kToggle,      // the Program1 / Program2 switch of the main window
    kHeatToggle,  // the main window's heat map button (see draw_heat_toggle)
    kCloseGlyph,
    kMinimiseGlyph,
    kHelpGlyph,
};

using ArtOf = std::function<Art(const skin::SkinElement&)>;
using ElementFilter = std::function<bool(const skin::SkinElement&)>;

// The default art of an element: None for labels and empty slots, ListRow
// for rows with text on them, Button otherwise.
Art default_art(const skin::SkinElement& e);

// Draws every element with id > 0 that `active` accepts, in array order,
// in `look` (looks_of_keys overrides the look of Keycap elements when set).
void draw_elements(QPainter& p, const skin::ElementArray& elements, Look look, const ArtOf& art_of,
                   const ElementFilter& active = {}, const Look* look_of_keys = nullptr);

// Draws the icon of a code button into `r` in `ink`; false when the code has
// no icon (then its short legend is used).
bool draw_code_icon(QPainter& p, const QRectF& r, int code, const QColor& ink);

// Short legend of a code button (multimedia and function codes); empty for
// codes without one.
QString code_legend(int code);

}  // namespace zd30::res
