// Faces of the windows that show a keyboard picture besides the main window:
// the virtual keyboard, the backlight settings and the multi-key selection.

#include <QPainter>

#include "res/generator/element_art.h"
#include "res/generator/face_art.h"
#include "res/generator/face_painter.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/layouts/virtual_keyboard_layout.h"

namespace zd30::res {
namespace {

constexpr QRect kVirtualPlate(QPoint(20, 55), QPoint(914, 295));
constexpr QRect kBacklightPlate(QPoint(70, 125), QPoint(791, 374));

void begin(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

void draw_plate(QPainter& p, const QRect& r) {
    const QRectF c = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(0x0a, 0x0a, 0x0b), 1));
    p.setBrush(Palette::plate());
    p.drawRoundedRect(c, 8, 8);
    p.setPen(QPen(QColor(0x44, 0x47, 0x4d), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(c.adjusted(1, 1, -1, -1), 7, 7);
}

// A hairline of the colour wheel between the title and the keys: the
// window is about key colours.
constexpr QRect kBacklightSpectrum(QPoint(250, 96), QPoint(610, 98));

void draw_spectrum(QPainter& p, const QRect& r) {
    QLinearGradient g(r.topLeft(), r.topRight());
    const int stops = 6;
    for (int i = 0; i <= stops; ++i) {
        QColor c = QColor::fromHsv((i * 360 / stops) % 360, 200, 230);
        const qreal edge = (i == 0 || i == stops) ? 0 : 255;
        c.setAlpha(static_cast<int>(edge));
        g.setColorAt(static_cast<qreal>(i) / stops, c);
    }
    p.fillRect(r, g);
}

// The elements of `keys` are keycaps, every other clickable element a plain
// button.
Art keycap_or_button(const skin::SkinElement& e, const skin::IdRange& keys) {
    if (e.label || e.id <= 0) return Art::kNone;
    if (keys.contains(e.id)) return Art::kKeycap;
    return Art::kButton;
}

Art virtual_keyboard_art(const skin::SkinElement& e) {
    return keycap_or_button(e, skin::kVirtualKeyboardKeys);
}

Art backlight_art(const skin::SkinElement& e) {
    if (!e.label && e.id == skin::kBacklightClose) return Art::kCloseGlyph;
    return keycap_or_button(e, skin::kBacklightKeys);
}

Art multi_select_art(const skin::SkinElement& e) {
    if (!e.label && e.id == skin::kMultiSelectClose) return Art::kCloseGlyph;
    return keycap_or_button(e, skin::kBacklightKeys);
}

}  // namespace

QImage render_virtual_keyboard_face(Look look, int resolution) {
    const skin::ElementArray elements = skin::virtual_keyboard_elements();
    QImage face = blank_face(skin::SkinWindow::kVirtualKeyboard, resolution);
    QPainter p(&face);
    begin(p);
    draw_window_body(p, design_rect(face), 48);
    draw_plate(p, kVirtualPlate);
    draw_well(p, to_qrect(skin::kVirtualKeyboardReportBox), 4);
    draw_elements(p, elements, look, virtual_keyboard_art);
    return face;
}

QImage render_backlight_face(Look look, int resolution) {
    const skin::ElementArray elements = skin::backlight_settings_elements();
    QImage face = blank_face(skin::SkinWindow::kBacklightSettings, resolution);
    QPainter p(&face);
    begin(p);
    draw_window_body(p, design_rect(face), 52);
    draw_spectrum(p, kBacklightSpectrum);
    draw_plate(p, kBacklightPlate);
    // Keys take no hover look in this window: they stay normal on every face.
    const Look keys = Look::kNormal;
    draw_elements(p, elements, look, backlight_art, {}, &keys);
    return face;
}

QImage render_multi_select_face(Look look, int resolution) {
    const skin::ElementArray elements = skin::multi_select_elements();
    QImage face = blank_face(skin::SkinWindow::kMultiSelect, resolution);
    QPainter p(&face);
    begin(p);
    draw_window_body(p, design_rect(face), 44);
    draw_plate(p, kBacklightPlate);
    // Face 143 is both the hover and the checked face: selected keys and
    // hovered controls are copied from the same bitmap.
    const Look keys = look == Look::kNormal ? Look::kNormal : Look::kChecked;
    const Look controls = look == Look::kNormal ? Look::kNormal : Look::kHover;
    draw_elements(p, elements, controls, multi_select_art, {}, &keys);
    return face;
}

}  // namespace zd30::res
