#pragma once
// How a caption is fitted into the box it is drawn in. It is drawn at its
// element's font of the table; when it is wider than the box (or, on more
// than one line, taller), at the next smaller font, down to a readable
// floor; only when it does not fit even there is it cut short with "…", and
// the whole caption becomes the element's tooltip. The painter draws what
// fit_caption gives, and the tests measure the same, so what is drawn and
// what is checked cannot differ.

#include <QFont>
#include <QRect>
#include <QString>

#include "skin/font_table.h"

namespace zd30::skin {

// The smallest character height (design pixels) a caption is stepped down
// to before it is cut short. A caption whose own font is smaller keeps it.
inline constexpr int kCaptionFontFloor = 10;
// Design pixels kept free on either side of a horizontally centred caption,
// so that it does not touch the edges of the button it names.
inline constexpr int kCentredCaptionInset = 1;

// What is drawn for a caption, and where.
struct FittedCaption {
    QString text;       // the caption, or its cut form ending in "…"
    int font_size = 0;  // the index into the font table it is drawn with
    bool cut = false;   // part of the caption is left out
    // The box it is drawn into: the caption's box (less the inset of a
    // centred caption), whose top comes down for a single top-aligned line
    // at a smaller font, so that its baseline stays where the element's own
    // font puts it (in line with the captions beside it).
    QRect box;
};

// Whether `text`, drawn with `font` into `box` with the Qt text `flags`,
// stays inside the box: no wider than it, and on more than one line no
// taller either (a single line keeps its top-aligned place and is clipped
// below like any other text of the face).
bool caption_fits(const QString& text, const QFont& font, const QRect& box, int flags);

// The caption as it is drawn into `box` with the Qt text `flags`: at font
// `font_size`, or smaller down to kCaptionFontFloor until it fits (a
// centred one between the insets); failing that at the floor, cut short
// line by line (lines beyond the box's height are left out, and the last
// one kept ends in "…").
FittedCaption fit_caption(const QString& caption, int font_size, const FontTable& fonts,
                          const QRect& box, int flags);

}  // namespace zd30::skin
