#include "skin/skin_painter.h"

#include <cmath>

#include "skin/element_array.h"
#include "skin/skin_colour.h"

namespace zd30::skin {
namespace {

QRect qrect(const Box& b) { return {b.x, b.y, b.width, b.height}; }

// The window pixels that design box `box` covers once stretched by `scale`.
QRect window_area_of(const QRect& box, float scale) {
    const auto window = [scale](int design) { return static_cast<float>(design) * scale; };
    return QRect(QPoint(static_cast<int>(std::floor(window(box.left()))),
                        static_cast<int>(std::floor(window(box.top())))),
                 QPoint(static_cast<int>(std::ceil(window(box.right() + 1))) - 1,
                        static_cast<int>(std::ceil(window(box.bottom() + 1))) - 1));
}

void copy_face(QPainter& canvas, const QImage& face, const QRect& box) {
    canvas.drawImage(box.topLeft(), face, box);
}

void draw_caption(QPainter& canvas, SkinElement& e, const PaintState& state, const QRect& box) {
    const FittedCaption caption = fitted_caption(e, state);
    canvas.save();
    canvas.setClipRect(box, Qt::IntersectClip);
    canvas.setFont(state.fonts->font(caption.font_size));
    canvas.setPen(colour_from_bgr(e.checked ? e.checked_text_colour : e.text_colour));
    canvas.drawText(caption.box, qt_text_flags(e.text_format), caption.text);
    canvas.restore();
}

void compose_element(QPainter& canvas, const SkinFaces& faces, SkinElement& e,
                     const PaintState& state, const QRect& area, const ElementDecorator& decorate) {
    const QRect box = qrect(design_box(e, state.scale));
    const QRect text_box = qrect(caption_box(e, state.scale));
    const bool with_caption = draws_caption(e);
    if (!box.intersects(area) && !(with_caption && text_box.intersects(area))) return;
    if (!e.label) {
        if (e.checked) {
            copy_face(canvas, faces.checked, box);
        } else if (contains(e.rect, state.mouse)) {
            copy_face(canvas, faces.hover, box);
        }
    }
    if (decorate) decorate(canvas, e, box);
    if (with_caption) draw_caption(canvas, e, state, text_box);
}

}  // namespace

bool draws_caption(const SkinElement& e) {
    return (e.label || e.text_on_element) && e.text_visible;
}

FittedCaption fitted_caption(SkinElement& e, const PaintState& state) {
    return fit_caption(QString::fromStdWString(caption_of(e, *state.language)), e.font_size,
                       *state.fonts, qrect(caption_box(e, state.scale)),
                       qt_text_flags(e.text_format));
}

std::optional<CutCaption> cut_caption_at(ElementArray& elements, const PaintState& state, Point p,
                                         const ElementFilter& drawn) {
    const QPoint design(static_cast<int>(static_cast<float>(p.x) / state.scale),
                        static_cast<int>(static_cast<float>(p.y) / state.scale));
    // The caption drawn last at the point is the one on top.
    for (auto i = static_cast<int>(elements.size()) - 1; i >= 0; --i) {
        SkinElement& e = elements[static_cast<std::size_t>(i)];
        if (e.id <= 0 || !draws_caption(e) || (drawn && !drawn(e, i))) continue;
        const QRect box = qrect(caption_box(e, state.scale));
        if (!box.contains(design)) continue;
        if (!fitted_caption(e, state).cut) return std::nullopt;
        return CutCaption{QString::fromStdWString(caption_of(e, *state.language)),
                          window_area_of(box, state.scale)};
    }
    return std::nullopt;
}

int qt_text_flags(int32_t text_format) {
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (text_format & 0x1) flags = (flags & ~Qt::AlignLeft) | Qt::AlignHCenter;
    if (text_format & 0x2) flags = (flags & ~Qt::AlignLeft) | Qt::AlignRight;
    if (text_format & 0x4) flags = (flags & ~Qt::AlignTop) | Qt::AlignVCenter;
    if (text_format & 0x8) flags = (flags & ~Qt::AlignTop) | Qt::AlignBottom;
    if (text_format & 0x10) flags |= Qt::TextWordWrap;
    return flags;
}

void compose_canvas(QPainter& painter, const SkinFaces& faces, ElementArray& elements,
                    const PaintState& state, const QRect& area, const ElementDecorator& decorate,
                    const ElementFilter& drawn) {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    copy_face(painter, faces.normal, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SkinElement& e = elements[i];
        if (e.id <= 0 || (drawn && !drawn(e, static_cast<int>(i)))) continue;
        compose_element(painter, faces, e, state, area, decorate);
    }
    painter.restore();
}

void draw_bar(QPainter& canvas, const QImage& face, const SkinRect& area, int width) {
    if (width <= 0) return;
    const QRect bar(area.left, area.top, width, area.bottom - area.top);
    canvas.drawImage(bar.topLeft(), face, bar);
}

QRect design_area_for(const QRect& window_area, float scale, const QSize& design_size) {
    const int left = static_cast<int>(static_cast<float>(window_area.left()) / scale) - 2;
    const int top = static_cast<int>(static_cast<float>(window_area.top()) / scale) - 2;
    const int right = static_cast<int>(static_cast<float>(window_area.right() + 1) / scale) + 2;
    const int bottom = static_cast<int>(static_cast<float>(window_area.bottom() + 1) / scale) + 2;
    return QRect(QPoint(left, top), QPoint(right, bottom)).intersected(QRect({0, 0}, design_size));
}

void present_canvas(QPainter& target, const QImage& canvas, float scale,
                    const QRegion& window_region) {
    const auto width = static_cast<int>(scale * static_cast<float>(canvas.width()));
    const auto height = static_cast<int>(scale * static_cast<float>(canvas.height()));
    target.save();
    target.setClipRegion(window_region);
    target.setRenderHint(QPainter::SmoothPixmapTransform, true);
    target.drawImage(QRect(0, 0, width, height), canvas);
    target.restore();
}

}  // namespace zd30::skin
