/*
 * Implements the drawing primitives that every face shares. Most shapes are layered rounded fills
 * offset by half pixels so that one-pixel edges land on pixel centres. The look picks colours
 * through button_colours or per-function tables. Text goes through draw_fitted_text, which shrinks
 * the font and then falls back to two lines; keycaps first swap a caption too wide at 10 px for
 * its abbreviation.
 */
#include "res/generator/face_painter.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <map>

namespace zd30::res {
namespace {

// Three colours of a raised control: its outline, and the top and bottom stops of its vertical
// fill.
struct ButtonColours {
    QColor rim;
    QColor top;
    QColor bottom;
};

ButtonColours button_colours(Look look) {
    switch (look) {
        case Look::kHover:
            return {QColor(0x7c, 0x81, 0x8a), QColor(0x5e, 0x63, 0x6b), QColor(0x47, 0x4b, 0x52)};
        case Look::kChecked:
            return {Palette::accent_light(), QColor(0xff, 0x8c, 0x2a), Palette::accent_dark()};
        case Look::kNormal: break;
    }
    // Normal, and any look the switch does not list, uses the darkest grey set.
    return {QColor(0x52, 0x56, 0x5d), QColor(0x43, 0x47, 0x4d), QColor(0x2e, 0x31, 0x35)};
}

void fill_rounded(QPainter& p, const QRectF& r, qreal radius, const QBrush& brush) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, brush);
}

QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// Splits a legend into two lines near its middle: at a space if there is
// one, else before an upper-case letter, else in the middle.
QString split_in_two(const QString& text) {
    // Scans every position after the first and keeps the breakable one closest to the middle; on a
    // tie the earlier one stays, since only a strictly closer position replaces it.
    const int mid = static_cast<int>(text.size()) / 2;
    int best = -1;
    for (int i = 1; i < text.size(); ++i) {
        const bool before_word = text[i].isUpper() && i + 1 < text.size() && text[i + 1].isLower();
        // A break may fall before a space, at a lower-to-upper change ("ScrollLock" breaks before
        // L), or before the last capital of a leading acronym ("KPEnter" breaks before E).
        const bool breakable = text[i] == ' ' || (text[i].isUpper() && text[i - 1].isLower()) ||
                               (before_word && text[i - 1].isUpper());
        if (breakable && (best < 0 || std::abs(i - mid) < std::abs(best - mid))) best = i;
    }
    // With no break found it cuts at the middle, so a ten-letter word splits 5 + 5.
    if (best < 0) best = mid;
    // Trimming removes the space at a space break, so neither line starts or ends with one.
    return text.left(best).trimmed() + "\n" + text.mid(best).trimmed();
}

// Shorter legends for captions that do not fit a narrow key at a legible size.
QString abbreviation(const QString& caption) {
    static const std::map<QString, QString> kShort{
        {"PrtScreen", "PrtSc"}, {"ScrollLock", "ScrLk"}, {"Insert", "Ins"},
        {"Delete", "Del"},      {"PgDown", "PgDn"},      {"NumLock", "Num"},
        {"KPEnter", "Enter"},   {"BackSpace", "Bksp"},   {"Caps Lock", "Caps"},
        {"Right", "\u2192"},    {"Left", "\u2190"},      {"Up", "\u2191"},
        {"Down", "\u2193"},
    };
    // The lookup is exact and case-sensitive; a caption not in the table comes back unchanged even
    // if it still does not fit.
    const auto it = kShort.find(caption);
    return it == kShort.end() ? caption : it->second;
}

// The legend printed on a key `width` pixels wide: the caption if it fits at
// a legible size, else its abbreviation.
QString key_legend(const QString& caption, int width) {
    constexpr int kLegiblePx = 10;
    // Measured bold at 10 px against the room width; draw_fitted_text may still shrink whichever
    // legend is chosen.
    if (QFontMetrics(face_font(kLegiblePx, true)).horizontalAdvance(caption) <= width)
        return caption;
    return abbreviation(caption);
}

}  // namespace

QRect to_qrect(const skin::SkinRect& r) {
    // Element right and bottom are exclusive while QRect corners are inclusive: left 0, top 0,
    // right 10, bottom 10 becomes a 10 x 10 rect ending at 9, 9.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QFont face_font(int pixel_size, bool bold, bool chinese) {
    QFont font(chinese ? QStringLiteral("WenQuanYi Micro Hei")
                       : QStringLiteral("DejaVu Sans Condensed"));
    // Clamped to at least one pixel, so a zero or negative size from a small glyph still gives a
    // usable font.
    font.setPixelSize(std::max(1, pixel_size));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void draw_window_body(QPainter& p, const QRect& face, int title_height) {
    // The outline reaches half a pixel of the face into its edge pixels, at
    // every resolution, so that no pixel of the edge's middle is left out.
    const qreal half = 0.5 / p.device()->devicePixelRatio();
    const QRectF outer = QRectF(face).adjusted(half, half, -half, -half);
    fill_rounded(p, outer, kOutlineRadius, Palette::body_edge());
    // The body sits 1.5 pixels inside the edge fill, leaving a dark border; its radius shrinks by
    // the same amount so the corners stay concentric.
    const QRectF body = outer.adjusted(1.5, 1.5, -1.5, -1.5);
    fill_rounded(p, body, kOutlineRadius - 1.5,
                 vertical(body, Palette::body_top(), Palette::body_bottom()));
    if (title_height > 0) {
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(body, kOutlineRadius - 1.5, kOutlineRadius - 1.5);
        // Clipped to the rounded body so the square title strip does not stick out at the top
        // corners.
        p.setClipPath(clip);
        const QRectF strip(body.left(), body.top(), body.width(), title_height);
        p.fillRect(strip, vertical(strip, QColor(0x3b, 0x3e, 0x44), Palette::title_strip()));
        p.setPen(QPen(QColor(0x11, 0x12, 0x14), 1));
        // Two lines under the strip, a dark one on the row just below it and a lighter one beneath
        // that, give an etched edge.
        p.drawLine(QPointF(body.left(), strip.bottom() + 0.5),
                   QPointF(body.right(), strip.bottom() + 0.5));
        p.setPen(QPen(QColor(0x44, 0x47, 0x4d), 1));
        p.drawLine(QPointF(body.left(), strip.bottom() + 1.5),
                   QPointF(body.right(), strip.bottom() + 1.5));
        p.restore();
    }
    p.setPen(QPen(Palette::body_rim(), 1));
    p.setBrush(Qt::NoBrush);
    // The rim light is drawn last, over the title strip, half a pixel inside the body so its
    // one-pixel pen covers whole pixels.
    p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), kOutlineRadius - 2, kOutlineRadius - 2);
}

void draw_well(QPainter& p, const QRect& r, int radius) {
    // The well grows 1.5 pixels outward; a light fill shifted one pixel down and then the dark rim
    // over it leave a one-pixel highlight along the bottom only, before the well fill covers r
    // plus half a pixel.
    const QRectF outer = QRectF(r).adjusted(-1.5, -1.5, 1.5, 1.5);
    fill_rounded(p, outer.adjusted(0, 0, 0, 1), radius + 1, Palette::well_light());
    fill_rounded(p, outer, radius + 1, Palette::well_rim());
    fill_rounded(p, QRectF(r).adjusted(-0.5, -0.5, 0.5, 0.5), radius, Palette::well());
}

void draw_button(QPainter& p, const QRect& r, Look look, int radius) {
    const ButtonColours c = button_colours(look);
    const QRectF outer = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    // Shadow: the outline shifted one pixel down in near-black, so only its bottom edge shows
    // below the rim.
    fill_rounded(p, outer.adjusted(0, 1, 0, 1), radius, QColor(0x0c, 0x0d, 0x0f));
    fill_rounded(p, outer, radius, c.rim);
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    // Fill one pixel inside the rim, with a radius one smaller so the corners stay concentric.
    fill_rounded(p, inner, radius - 1, vertical(inner, c.top, c.bottom));
    // Top highlight stopping `radius` pixels from each end so it does not cross the rounded
    // corners; checked uses alpha 90, other looks 40.
    p.setPen(QPen(QColor(255, 255, 255, look == Look::kChecked ? 90 : 40), 1));
    p.drawLine(QPointF(inner.left() + radius, inner.top() + 0.5),
               QPointF(inner.right() - radius, inner.top() + 0.5));
}

void draw_flat_field(QPainter& p, const QRect& r, Look look) {
    if (look == Look::kNormal) return;
    const QColor fill =
        look == Look::kHover ? QColor(255, 255, 255, 30) : QColor(0xff, 0x6f, 0x00, 70);
    fill_rounded(p, QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, fill);
}

void draw_glyph_button(QPainter& p, const QRect& r, Look look, Glyph glyph) {
    // A circle of side min(w, h) - 2 centred on the rect: a 20 x 18 element gives a 16-pixel
    // circle.
    const int side = std::min(r.width(), r.height()) - 2;
    const QRectF circle(r.center().x() - side / 2.0 + 0.5, r.center().y() - side / 2.0 + 0.5, side,
                        side);
    const ButtonColours c = button_colours(look);
    p.setPen(QPen(c.rim, 1));
    p.setBrush(vertical(circle, c.top, c.bottom));
    p.drawEllipse(circle);
    const QColor ink = look == Look::kNormal ? Palette::legend() : Palette::legend_bright();
    const QPointF m = circle.center();
    // The glyph arms reach 22% of the side from the centre; the pen width grows with the side but
    // is never below 1.5.
    const qreal a = side * 0.22;
    p.setPen(QPen(ink, std::max(1.5, side / 10.0), Qt::SolidLine, Qt::RoundCap));
    switch (glyph) {
        case Glyph::Close:
            p.drawLine(m + QPointF(-a, -a), m + QPointF(a, a));
            p.drawLine(m + QPointF(-a, a), m + QPointF(a, -a));
            break;
        case Glyph::Minimise: p.drawLine(m + QPointF(-a, a * 0.6), m + QPointF(a, a * 0.6)); break;
        case Glyph::Help:
            // The question mark is sized to 62% of the circle, truncated: 9 px for a 16-pixel
            // circle.
            p.setFont(face_font(static_cast<int>(side * 0.62), true));
            p.drawText(circle, Qt::AlignCenter, QStringLiteral("?"));
            break;
    }
}

void draw_keycap(QPainter& p, const QRect& r, Look look, const QString& legend, int max_font_px,
                 int bottom_reserve) {
    const QRectF outer = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
    QColor skirt(0x1b, 0x1c, 0x1f);
    QColor top(0x3d, 0x40, 0x46);
    QColor bottom(0x2c, 0x2e, 0x33);
    QColor ink = Palette::legend();
    QColor rim(0x4e, 0x52, 0x59);
    if (look == Look::kHover) {
        skirt = QColor(0x2b, 0x2d, 0x31);
        top = QColor(0x62, 0x67, 0x6f);
        bottom = QColor(0x4b, 0x4f, 0x56);
        ink = Palette::legend_bright();
        rim = QColor(0x8a, 0x8f, 0x98);
    } else if (look == Look::kChecked) {
        // Lit from below: graphite cap, amber legend and rim.
        skirt = QColor(0x26, 0x1c, 0x15);
        top = QColor(0x3f, 0x3b, 0x39);
        bottom = QColor(0x2e, 0x2b, 0x29);
        ink = Palette::accent_light();
        rim = Palette::accent_dark();
    }
    fill_rounded(p, outer, 4, skirt);
    p.setPen(QPen(QColor(0x0b, 0x0b, 0x0c), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer, 4, 4);
    // The cap face is lifted at least 4 pixels off the bottom, or bottom_reserve + 1 when that is
    // larger, showing the skirt below it as the key's front.
    const qreal lift = std::max<qreal>(4, bottom_reserve + 1);
    // Keys narrower than 40 pixels get a thinner side skirt, 1.5 against 2.5, to leave room for
    // the legend.
    const qreal side = r.width() < 40 ? 1.5 : 2.5;
    const QRectF face = outer.adjusted(side, 1.5, -side, -lift);
    fill_rounded(p, face, 3, vertical(face, top, bottom));
    p.setPen(QPen(rim, 1));
    p.drawRoundedRect(face, 3, 3);
    // The legend's room reaches one pixel past the cap face on each side.
    const QRect room = face.toRect().adjusted(-1, 0, 1, 0);
    // The same legend on every face, whatever the look's weight.
    draw_fitted_text(p, room, key_legend(legend, room.width()), ink, max_font_px, 7,
                     look != Look::kNormal);
}

void draw_list_row(QPainter& p, const QRect& r, Look look) {
    if (look == Look::kNormal) return;
    const QRectF row = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    if (look == Look::kHover) {
        fill_rounded(p, row, 2, QColor(0x3a, 0x3d, 0x42));
    } else {
        fill_rounded(p, row, 2, vertical(row, QColor(0x8a, 0x3e, 0x05), QColor(0x6a, 0x2f, 0x03)));
        // Checked rows also get a 2-pixel accent bar down the left edge, one pixel short of the
        // top and bottom.
        p.fillRect(QRectF(row.left(), row.top() + 1, 2, row.height() - 2), Palette::accent());
    }
}

void draw_radio(QPainter& p, const QRect& r, Look look) {
    const int side = std::min(r.width(), r.height());
    // The box is centred vertically and offset half a pixel so the 1.4-wide ring falls on pixel
    // centres; side - 1 keeps it within the square.
    const QRectF box(r.left() + 0.5, r.top() + (r.height() - side) / 2.0 + 0.5, side - 1, side - 1);
    const QRectF ring = box.adjusted(1, 1, -1, -1);
    p.setBrush(Palette::well());
    p.setPen(QPen(look == Look::kNormal  ? QColor(0x7a, 0x7e, 0x86)
                  : look == Look::kHover ? Palette::legend_bright()
                                         : Palette::accent_light(),
                  1.4));
    p.drawEllipse(ring);
    if (look == Look::kChecked) {
        // The dot is inset 28% of the side, less one pixel each way: a 15-pixel mark has a
        // 12-pixel ring and a 5.6-pixel dot.
        const qreal inset = side * 0.28;
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::accent());
        p.drawEllipse(ring.adjusted(inset - 1, inset - 1, 1 - inset, 1 - inset));
    }
}

void draw_fitted_text(QPainter& p, const QRect& r, const QString& text, const QColor& colour,
                      int max_px, int min_px, bool bold) {
    // Empty text or a rect with no width draws nothing.
    if (text.isEmpty() || r.width() <= 0) return;
    p.setPen(colour);
    // First pass: the largest size from max_px down to min_px at which one line fits the width;
    // the height is not checked here.
    for (int px = max_px; px >= min_px; --px) {
        const QFont font = face_font(px, bold);
        if (QFontMetrics(font).horizontalAdvance(text) <= r.width()) {
            p.setFont(font);
            p.drawText(r, Qt::AlignCenter, text);
            return;
        }
    }
    const QString two_lines = split_in_two(text);
    // Second pass: two lines from max_px down to 6 px, allowing two pixels over the height; at 6
    // px the text is drawn whatever its size, so it may overflow.
    for (int px = max_px; px >= 6; --px) {
        const QFont font = face_font(px, bold);
        const QRect need =
            QFontMetrics(font).boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, two_lines);
        if ((need.width() <= r.width() && need.height() <= r.height() + 2) || px == 6) {
            p.setFont(font);
            // Drawn in a rect one pixel larger on each side, to hold the two pixels of height
            // slack allowed above.
            p.drawText(r.adjusted(-1, -1, 1, 1), Qt::AlignCenter, two_lines);
            return;
        }
    }
}

}  // namespace zd30::res
