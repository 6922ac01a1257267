// The main window's faces: brand strip, command buttons, the keyboard case
// with its 68 keys, the layer column, the kind legend and the report well.

#include <QPainter>

#include "res/generator/element_art.h"
#include "res/generator/face_art.h"
#include "res/generator/face_painter.h"
#include "skin/layouts/main_window_layout.h"

namespace zd30::res {
namespace {

// Height in design pixels of the title strip that draw_window_body lays out; the brand text drawn
// by draw_brand sits inside it.
constexpr int kTitleHeight = 78;
// QRect built from two corners includes both, so the case is 722 x 248 design pixels;
// draw_keyboard_case insets the key plate 10 pixels from every edge of it.
constexpr QRect kKeyboardCase(QPoint(217, 188), QPoint(938, 435));
constexpr QRect kLayerColumn(QPoint(44, 142), QPoint(125, 482));
constexpr int kSwatchSize = 12;

// Any unlabelled element with a positive value is a keycap, and this test runs before the id
// switch, so such an element never reaches the glyph, layer pad or toggle cases; every other
// element not named below falls to default_art.
Art main_art(const skin::SkinElement& e) {
    using namespace zd30::skin;
    if (e.value > 0 && !e.label) return Art::kKeycap;
    switch (e.id) {
        case kMainHelpId: return Art::kHelpGlyph;
        case kMainHideId: return Art::kMinimiseGlyph;
        case kMainExitId: return Art::kCloseGlyph;
        case kMainLeftFnId:
        case kMainNoFnId:
        case kMainRightFnId: return Art::kLayerPad;
        case kMainProgramSwitchId: return Art::kToggle;
        case kMainHeatMapId: return Art::kHeatToggle;
        default: return default_art(e);
    }
}

// The accent bar at x 40 to 46 sits left of the model name, which starts at x 56; the smaller
// subtitle is placed under the name at y 50.
void draw_brand(QPainter& p, int device_type) {
    p.setPen(Palette::accent());
    p.setBrush(Palette::accent());
    p.drawRoundedRect(QRectF(40, 26, 6, 30), 2, 2);
    p.setPen(Palette::brand());
    p.setFont(face_font(26, true));
    p.drawText(QRect(56, 18, 420, 34), Qt::AlignLeft | Qt::AlignVCenter, model_name(device_type));
    p.setPen(Palette::legend_dim());
    p.setFont(face_font(11));
    p.drawText(QRect(57, 50, 420, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("68-KEY PROGRAMMABLE KEYBOARD"));
}

// Outer outline with a vertical gradient, an inner highlight 1 pixel in with radius 9, then the
// flat plate: for the case corners (217,188) to (938,435) the plate is 702 x 228 from (227,198),
// leaving a 10 pixel rim.
void draw_keyboard_case(QPainter& p) {
    const QRectF c = QRectF(kKeyboardCase).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(0x0a, 0x0a, 0x0b), 1));
    QLinearGradient g(c.topLeft(), c.bottomLeft());
    g.setColorAt(0, QColor(0x2a, 0x2c, 0x30));
    g.setColorAt(1, QColor(0x19, 0x1a, 0x1d));
    p.setBrush(g);
    p.drawRoundedRect(c, 10, 10);
    p.setPen(QPen(QColor(0x55, 0x59, 0x60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(c.adjusted(1, 1, -1, -1), 9, 9);
    p.fillRect(QRect(kKeyboardCase.left() + 10, kKeyboardCase.top() + 10,
                     kKeyboardCase.width() - 20, kKeyboardCase.height() - 20),
               Palette::plate());
    // Indicator lights in the case's top rim.
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == 0 ? Palette::accent() : QColor(0x3c, 0x3f, 0x45));
        p.drawEllipse(QPointF(880 + i * 14, 195), 2.5, 2.5);
    }
}

// A legend label's kind is its id's distance from kMainFirstLegendId plus kFirstDrawnKind, so the
// first legend id maps to kFirstDrawnKind; kinds outside the colour table are skipped. Each 12 x
// 12 swatch ends 5 pixels left of its label and is centred on it vertically.
void draw_legend_swatches(QPainter& p, const skin::ElementArray& elements) {
    for (const skin::SkinElement& e : elements) {
        const int kind = e.id - skin::kMainFirstLegendId + skin::kFirstDrawnKind;
        if (!e.label || kind < skin::kFirstDrawnKind ||
            kind >= static_cast<int>(skin::kKindColours.size()))
            continue;
        const QRectF swatch(e.rect.left - kSwatchSize - 5,
                            (e.rect.top + e.rect.bottom) / 2.0 - kSwatchSize / 2.0, kSwatchSize,
                            kSwatchSize);
        p.setPen(QPen(QColor(0x0a, 0x0a, 0x0b), 1));
        p.setBrush(from_colorref(skin::kKindColours[static_cast<size_t>(kind)]));
        p.drawRoundedRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
}

}  // namespace

// Paint order matters: the body and wells go down first and draw_elements runs last, so keycaps
// and buttons lie on top of the case, the layer column and the report well, which is grown by 3
// pixels on each side.
QImage render_main_face(int device_type, Look look, int resolution) {
    const skin::ElementArray elements = skin::main_window_elements(device_type);
    QImage face = blank_face(skin::SkinWindow::kMain, resolution);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw_window_body(p, design_rect(face), kTitleHeight);
    draw_brand(p, device_type);
    draw_well(p, kLayerColumn, 8);
    draw_keyboard_case(p);
    draw_legend_swatches(p, elements);
    draw_well(p, to_qrect(skin::kMainReportBox).adjusted(-3, -3, 3, 3), 5);
    draw_elements(p, elements, look, main_art);
    return face;
}

// Only device types 2, 3 and 4 are named; any other value, 1 included, gives the TCLR Ble name.
QString model_name(int device_type) {
    switch (device_type) {
        case 2: return QStringLiteral("93TK(S)Ble");
        case 3: return QStringLiteral("93TK(S)");
        case 4: return QStringLiteral("93TK(TCLR)");
        default: return QStringLiteral("93TK(TCLR)Ble");
    }
}

}  // namespace zd30::res
