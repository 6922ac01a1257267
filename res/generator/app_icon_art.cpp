/*
 * Paints the application icon with antialiasing onto a transparent square: the shaded rounded body
 * first, then the keys over it. Every length is a fraction of the side, so the icon scales to any
 * size.
 */
#include "res/generator/app_icon_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

#include "res/generator/face_palette.h"

namespace zd30::res {
namespace {

// Key rows of the picture, in key units across a 10-unit plate; one key of
// the middle row is lit in the accent.
struct KeyRow {
    std::array<double, 6> widths;  // 0 ends the row
};

// Each row's widths add up to 10 units and fill the plate: 2 x 5, then 2.5 + 2 + 2 + 3.5, then 3 +
// 7.
constexpr std::array<KeyRow, 3> kRows{{
    {{2, 2, 2, 2, 2, 0}},
    {{2.5, 2, 2, 3.5, 0, 0}},
    {{3, 7, 0, 0, 0, 0}},
}};
// The lit key is the second key of the middle row, the 2-unit one.
constexpr int kLitRow = 1;
constexpr int kLitKey = 1;

void draw_body(QPainter& p, double size) {
    // Inset 4% on each side, leaving a 92% square with corners rounded at 18% of the side.
    const QRectF body(size * 0.04, size * 0.04, size * 0.92, size * 0.92);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0, Palette::body_top());
    shade.setColorAt(1, Palette::body_bottom());
    p.setPen(QPen(Palette::body_rim(), std::max(1.0, size / 64)));
    p.setBrush(shade);
    p.drawRoundedRect(body, size * 0.18, size * 0.18);
}

void draw_keys(QPainter& p, double size) {
    const double plate_left = size * 0.14;
    const double plate_width = size * 0.72;
    const double unit = plate_width / 10;
    // Gap and radius stay at least one pixel at small sizes. At 256 pixels the unit is 18.432, the
    // gap 6.4 and each row 61.44 high.
    const double gap = std::max(1.0, size / 40);
    const double row_height = size * 0.72 / 3;
    const double top = size * 0.14;
    const double radius = std::max(1.0, size / 32);
    p.setPen(Qt::NoPen);
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        double x = plate_left;
        for (std::size_t k = 0; k < kRows[r].widths.size() && kRows[r].widths[k] > 0; ++k) {
            const double w = kRows[r].widths[k] * unit;
            // Taking half a gap off each side of a key leaves a full gap between neighbours.
            const QRectF cap(x + gap / 2, top + static_cast<double>(r) * row_height + gap / 2,
                             w - gap, row_height - gap);
            const bool lit = static_cast<int>(r) == kLitRow && static_cast<int>(k) == kLitKey;
            QLinearGradient face(cap.topLeft(), cap.bottomLeft());
            face.setColorAt(0, lit ? Palette::accent_light() : Palette::well_light());
            face.setColorAt(1, lit ? Palette::accent_dark() : Palette::plate());
            p.setBrush(face);
            p.drawRoundedRect(cap, radius, radius);
            x += w;
        }
    }
}

}  // namespace

QImage draw_app_icon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's memory is not initialised, so it is cleared to transparent before painting.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    draw_body(p, size);
    draw_keys(p, size);
    return icon;
}

}  // namespace zd30::res
