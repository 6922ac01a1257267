/*
 * Maps each element of a window table to an art kind and paints the elements onto one face in one
 * look. draw_elements walks the table in order and skips empty slots, labels and elements the
 * filter rejects. It asks art_of for each element's kind and hands off to draw_one, which
 * dispatches to the shared painters of face_painter.h. Several kinds draw nothing on the normal
 * face, so the window underneath shows there.
 */
#include "res/generator/element_art.h"

#include "res/generator/face_painter.h"
#include "skin/heat_map_painter.h"

namespace zd30::res {
namespace {

// Largest side of a radio mark; draw_one shrinks it to the element's width or height when either
// is smaller.
constexpr int kRadioSide = 15;
constexpr int kKeyLegendPx = 13;
constexpr int kCodeLegendPx = 10;

// The legend comes only from the en-US caption; an element without one gets an empty legend, which
// draw_fitted_text leaves blank.
QString legend_of(const skin::SkinElement& e) {
    const auto it = e.captions.find("en-US");
    return it == e.captions.end() ? QString() : QString::fromStdWString(it->second);
}

void draw_tab(QPainter& p, const QRect& r, Look look) {
    if (look == Look::kNormal) return;  // the page's own face draws the strip
    // Inset one pixel on the left and right so neighbouring tabs keep a gap between them.
    draw_button(p, r.adjusted(1, 0, -1, 0), look, 4);
}

void draw_layer_pad(QPainter& p, const QRect& r, Look look) {
    draw_button(p, r.adjusted(3, 3, -3, -3), look, 8);
    const int side = 18;
    // An 18-pixel ring centred on the pad and shifted one pixel right and down; checked fills it
    // with the bright legend colour, other looks use a near-black fill with a dim outline.
    const QRect ring(r.center().x() - side / 2 + 1, r.center().y() - side / 2 + 1, side, side);
    p.setPen(QPen(look == Look::kChecked ? Palette::legend_bright() : Palette::legend_dim(), 2));
    p.setBrush(look == Look::kChecked ? Palette::legend_bright() : QColor(0x1a, 0x1b, 0x1e));
    p.drawEllipse(QRectF(ring).adjusted(0.5, 0.5, -0.5, -0.5));
}

void draw_toggle(QPainter& p, const QRect& r, Look look) {
    // The track is the element inset 12.5 at the sides and 3.5 at the top and bottom, so the
    // switch runs vertically and a radius of half its width rounds both ends.
    const QRectF track = QRectF(r).adjusted(12.5, 3.5, -12.5, -3.5);
    const qreal radius = track.width() / 2;
    p.setPen(QPen(look == Look::kChecked ? Palette::accent() : QColor(0x5a, 0x5e, 0x66), 1));
    p.setBrush(look == Look::kChecked ? Palette::accent_dark() : QColor(0x2a, 0x2c, 0x30));
    p.drawRoundedRect(track, radius, radius);
    const qreal knob = track.width() - 4;
    // The knob rests two pixels from the bottom end when checked and two pixels from the top end
    // otherwise.
    const qreal y = look == Look::kChecked ? track.bottom() - 2 - knob : track.top() + 2;
    const QRectF k(track.left() + 2, y, knob, knob);
    QLinearGradient g(k.topLeft(), k.bottomLeft());
    g.setColorAt(0, look == Look::kHover ? QColor(0xf4, 0xf5, 0xf7) : QColor(0xd0, 0xd3, 0xd8));
    g.setColorAt(1, look == Look::kHover ? QColor(0xb8, 0xbc, 0xc3) : QColor(0x8e, 0x93, 0x9b));
    p.setPen(QPen(QColor(0x20, 0x21, 0x24), 1));
    p.setBrush(g);
    p.drawEllipse(k);
}

// The heat map button: a button whose caption the program draws, with the
// heat scale as a strip along its bottom. The button is offered only once
// press counts were read, so the normal face shows nothing there; its
// resting look is on the hover face (the window copies it from there and
// lightens it under the pointer) and its pressed-in look on the checked
// face.
void draw_heat_toggle(QPainter& p, const QRect& r, Look look) {
    if (look == Look::kNormal) return;
    draw_button(p, r, look == Look::kHover ? Look::kNormal : Look::kChecked, 5);
    // Strip 8 pixels in from each side, running from 7 to 4 pixels above the bottom edge: a bar 3
    // pixels high.
    const QRectF strip = QRectF(r).adjusted(8, r.height() - 7, -8, -4);
    p.setPen(Qt::NoPen);
    p.setBrush(skin::heat_scale_gradient(strip.topLeft(), strip.topRight()));
    p.drawRoundedRect(strip, 1, 1);
}

void draw_one(QPainter& p, const skin::SkinElement& e, Art art, Look look) {
    const QRect r = to_qrect(e.rect);
    switch (art) {
        case Art::kNone: return;
        // Buttons under 20 pixels high get radius 3 so the rounding does not eat into them.
        case Art::kButton: draw_button(p, r, look, r.height() < 20 ? 3 : 5); return;
        case Art::kFlatField: draw_flat_field(p, r, look); return;
        case Art::kListRow: draw_list_row(p, r, look); return;
        case Art::kKeycap: draw_keycap(p, r, look, legend_of(e), kKeyLegendPx, 4); return;
        case Art::kCodeButton: {
            draw_button(p, r, look, 6);
            const QColor ink = look == Look::kNormal ? Palette::legend() : Palette::legend_bright();
            // The icon wins; only when draw_code_icon returns false is the short legend fitted,
            // bold, from 10 down to 7 pixels, two pixels inside the button.
            if (!draw_code_icon(p, QRectF(r), e.value2, ink)) {
                draw_fitted_text(p, r.adjusted(2, 2, -2, -2), code_legend(e.value2), ink,
                                 kCodeLegendPx, 7, true);
            }
            return;
        }
        case Art::kRadio: {
            // For example, an element 12 pixels high gets a 12-pixel mark, vertically centred on
            // the element's left edge.
            const int side = std::min({kRadioSide, r.width(), r.height()});
            draw_radio(p, QRect(r.left(), r.center().y() - side / 2, side, side), look);
            return;
        }
        case Art::kTab: draw_tab(p, r, look); return;
        case Art::kLayerPad: draw_layer_pad(p, r, look); return;
        case Art::kToggle: draw_toggle(p, r, look); return;
        case Art::kHeatToggle: draw_heat_toggle(p, r, look); return;
        case Art::kCloseGlyph: draw_glyph_button(p, r, look, Glyph::Close); return;
        case Art::kMinimiseGlyph: draw_glyph_button(p, r, look, Glyph::Minimise); return;
        case Art::kHelpGlyph: draw_glyph_button(p, r, look, Glyph::Help); return;
    }
}

}  // namespace

Art default_art(const skin::SkinElement& e) {
    // Non-positive ids and labels get no art; draw_elements already skips them before asking
    // art_of.
    if (e.id <= 0 || e.label) return Art::kNone;
    if (e.text_on_element) return Art::kListRow;
    return Art::kButton;
}

void draw_elements(QPainter& p, const skin::ElementArray& elements, Look look, const ArtOf& art_of,
                   const ElementFilter& active, const Look* look_of_keys) {
    for (const skin::SkinElement& e : elements) {
        if (e.id <= 0 || e.label) continue;
        if (active && !active(e)) continue;
        const Art art = art_of(e);
        // Keycaps can take a look different from the face's, so one face can show keys checked
        // while its other controls are hovered.
        const Look l = (art == Art::kKeycap && look_of_keys) ? *look_of_keys : look;
        draw_one(p, e, art, l);
    }
}

}  // namespace zd30::res
