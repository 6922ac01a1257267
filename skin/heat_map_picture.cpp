/*
 * Draws the press-count heat map into an offscreen QImage: a title band, a rounded plate holding
 * every layout key tinted by its count, and a legend under the plate. All geometry is derived in
 * design pixels from the union of the layout's key rectangles, so the plate, legend, picture size
 * and key boxes move together. One HeatRange serves every key and the legend.
 */
#include "skin/heat_map_picture.h"

#include <QLinearGradient>
#include <QPainter>

#include "model/keyboard_layout.h"
#include "skin/heat_map_painter.h"
#include "skin/heat_map_texts.h"

namespace zd30::skin {
namespace {

// Layout, design pixels.
constexpr int kMargin = 24;
constexpr int kHeaderHeight = 64;
constexpr int kPlatePadding = 12;
constexpr qreal kPlateRadius = 10.0;
constexpr int kLegendGap = 12;
constexpr int kLegendHeight = 38;
constexpr int kBottomMargin = 14;
constexpr int kModelNamePx = 24;
constexpr int kSubtitlePx = 13;

// Colours of the window body, the keyboard plate and the title.
const QColor kBodyTop(0x34, 0x37, 0x3c);
const QColor kBodyBottom(0x1f, 0x21, 0x24);
const QColor kPlate(0x17, 0x18, 0x1b);
const QColor kPlateRim(0x55, 0x59, 0x60);
const QColor kModelNameInk(0xe8, 0xe9, 0xeb);
const QColor kSubtitleInk(0x8c, 0x90, 0x97);

// Key rects hold exclusive right and bottom edges, while QRect(QPoint, QPoint) takes inclusive
// corners, hence the -1: {0, 0, 40, 40} becomes a 40 by 40 QRect.
QRect layout_rect(const model::KeyRect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// The keys' bounding box on the main window, design pixels.
QRect keys_area() {
    // A null QRect is ignored by united(), so the result is exactly the keys' bounding box.
    QRect area;
    for (const model::KeyLayoutEntry& key : model::keyboard_layout()) {
        area = area.united(layout_rect(key.rect));
    }
    return area;
}

QRect plate_rect() {
    const QRect keys = keys_area();
    // For a keys area of 700 by 220 the plate is 724 by 244 at (24, 64).
    return QRect(kMargin, kHeaderHeight, keys.width() + 2 * kPlatePadding,
                 keys.height() + 2 * kPlatePadding);
}

QRect legend_rect() {
    const QRect plate = plate_rect();
    return QRect(plate.left() + kPlatePadding, plate.bottom() + 1 + kLegendGap,
                 plate.width() - 2 * kPlatePadding, kLegendHeight);
}

QSize design_size() {
    const QRect plate = plate_rect();
    // Continuing that example: plate.right() is 747, so the width is 795; the legend spans
    // 320..357, so the height is 372.
    return {plate.right() + 1 + kMargin, legend_rect().bottom() + 1 + kBottomMargin};
}

// The keys' top-left corner lands kPlatePadding inside the plate's corner.
QPoint key_offset() {
    const QRect plate = plate_rect();
    return QPoint(plate.left() + kPlatePadding, plate.top() + kPlatePadding) -
           keys_area().topLeft();
}

void draw_background(QPainter& p, const QSize& size) {
    QLinearGradient body(0, 0, 0, size.height());
    body.setColorAt(0, kBodyTop);
    body.setColorAt(1, kBodyBottom);
    p.fillRect(QRect(QPoint(0, 0), size), body);
    p.setPen(QPen(kPlateRim, 1));
    p.setBrush(kPlate);
    // The half-pixel inset makes the 1-pixel rim cover the plate's outermost design pixels instead
    // of straddling its edge.
    p.drawRoundedRect(QRectF(plate_rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPlateRadius,
                      kPlateRadius);
}

void draw_title(QPainter& p, const QString& model_name, const QString& date,
                std::string_view language) {
    const QRect line(kMargin, 0, plate_rect().width(), kHeaderHeight);
    p.setPen(kModelNameInk);
    p.setFont(heat_font(kModelNamePx, true));
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, model_name);
    p.setPen(kSubtitleInk);
    p.setFont(heat_font(kSubtitlePx, false));
    p.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
               QString::fromStdWString(heat_text(kHeatPictureSubtitle, language)).arg(date));
}

}  // namespace

QSize heat_map_picture_size() { return design_size() * kHeatPicturePixelRatio; }

QRect heat_map_picture_key_box(int key) {
    const model::KeyLayoutEntry* entry = model::key_layout(key);
    return entry ? layout_rect(entry->rect).translated(key_offset()) : QRect();
}

QImage heat_map_picture(const model::PressCounters& counters, const QString& model_name,
                        const QString& date, std::string_view language) {
    QImage picture(heat_map_picture_size(), QImage::Format_RGB32);
    // Painter coordinates become design pixels, each covering kHeatPicturePixelRatio squared image
    // pixels.
    picture.setDevicePixelRatio(kHeatPicturePixelRatio);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    draw_background(p, design_size());
    draw_title(p, model_name, date, language);
    // Built once so keys and legend agree on the greatest count.
    const HeatRange range(counters);
    for (const model::KeyLayoutEntry& key : model::keyboard_layout()) {
        draw_heat_key(p, heat_map_picture_key_box(key.index),
                      QString::fromStdWString(std::wstring(key.caption)),
                      counters[static_cast<std::size_t>(key.index)], range);
    }
    draw_heat_legend(p, legend_rect(), range, language);
    return picture;
}

}  // namespace zd30::skin
