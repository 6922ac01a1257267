// Faces of the progress and firmware update windows: a title strip, the
// text wells, the bar track (empty on the normal and hover faces, full on
// the checked face, from which the window copies the grown part) and the
// buttons.

#include <QPainter>

#include "res/generator/element_art.h"
#include "res/generator/face_art.h"
#include "res/generator/face_painter.h"
#include "skin/layouts/firmware_update_layout.h"
#include "skin/layouts/progress_layout.h"

namespace zd30::res {
namespace {

constexpr int kTitleHeight = 52;

Art progress_art(const skin::SkinElement& e) {
    if (!e.label && e.id == skin::kProgressClose) return Art::kCloseGlyph;
    return default_art(e);
}

Art firmware_art(const skin::SkinElement& e) {
    if (!e.label && e.id == skin::kFirmwareClose) return Art::kCloseGlyph;
    return default_art(e);
}

void begin(QPainter& p, const QImage& face) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw_window_body(p, design_rect(face), kTitleHeight);
}

// The bar track; on the checked face it is filled to its whole width.
void draw_bar(QPainter& p, const QRect& area, Look look) {
    draw_well(p, area, 3);
    if (look != Look::kChecked) return;
    const QRectF fill = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(fill.topLeft(), fill.bottomLeft());
    g.setColorAt(0, Palette::accent_light());
    g.setColorAt(0.5, Palette::accent());
    g.setColorAt(1, Palette::accent_dark());
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(fill);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int x = area.left() + 8; x < area.right(); x += 12) {
        p.drawLine(QPointF(x + 0.5, fill.top() + 2), QPointF(x + 0.5, fill.bottom() - 2));
    }
}

}  // namespace

QImage render_progress_face(Look look, int resolution) {
    QImage face = blank_face(skin::SkinWindow::kProgress, resolution);
    QPainter p(&face);
    begin(p, face);
    draw_bar(p, to_qrect(skin::kProgressBarArea), look);
    draw_elements(p, skin::progress_elements(), look, progress_art);
    return face;
}

QImage render_firmware_face(Look look, int resolution) {
    QImage face = blank_face(skin::SkinWindow::kFirmwareUpdate, resolution);
    QPainter p(&face);
    begin(p, face);
    draw_well(p, to_qrect(skin::kFirmwareVersionBox), 3);
    draw_well(p, to_qrect(skin::kFirmwarePathBox), 3);
    draw_bar(p, to_qrect(skin::kFirmwareBarArea), look);
    draw_elements(p, skin::firmware_update_elements(), look, firmware_art);
    return face;
}

}  // namespace zd30::res
