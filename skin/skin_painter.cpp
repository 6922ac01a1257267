/*
 * Paints skinned windows from faces already fitted to the window size. compose_window copies the
 * normal face over the area, then walks the elements in array order; compose_element skips those
 * outside the grown design area, copies the checked or hover face over the element's window rect,
 * and draws decoration and caption in design pixels. face_for_window prepares the faces once,
 * keeping the key-coloured shape exact while smoothing the rest.
 */
#include "skin/skin_painter.h"

#include <cmath>

#include "skin/element_array.h"
#include "skin/skin_colour.h"

namespace zd30::skin {
namespace {

QRect qrect(const Box& b) { return {b.x, b.y, b.width, b.height}; }

// The window pixels that design box `box` covers once scaled by `scale`.
QRect window_area_of(const QRect& box, float scale) {
    const auto window = [scale](int design) { return static_cast<float>(design) * scale; };
    // Edges grow outward to whole window pixels: at scale 1.5 a design box from 1 to 2 maps to 1.5
    // .. 4.5 and becomes window pixels 1 to 4.
    return QRect(QPoint(static_cast<int>(std::floor(window(box.left()))),
                        static_cast<int>(std::floor(window(box.top())))),
                 QPoint(static_cast<int>(std::ceil(window(box.right() + 1))) - 1,
                        static_cast<int>(std::ceil(window(box.bottom() + 1))) - 1));
}

void draw_caption(QPainter& canvas, SkinElement& e, const PaintState& state, const QRect& box) {
    const FittedCaption caption = fitted_caption(e, state);
    canvas.save();
    // Clipped to every window pixel the box touches: a clip at the box's
    // own edges, between pixels at a fractional scale, would cut the edge
    // pixels of a glyph standing on them.
    const QTransform design = canvas.worldTransform();
    // The clip is set without the transform so the window-pixel rect applies as is; the design
    // transform is then restored for the text.
    canvas.resetTransform();
    canvas.setClipRect(window_area_of(box, state.scale), Qt::IntersectClip);
    canvas.setWorldTransform(design);
    canvas.setFont(state.fonts->font(caption.font_size));
    canvas.setPen(colour_from_bgr(e.checked ? e.checked_text_colour : e.text_colour));
    canvas.drawText(caption.box, qt_text_flags(e.text_format), caption.text);
    canvas.restore();
}

// The painter's transform for drawing in design pixels on the window.
QTransform design_transform(float scale) { return QTransform::fromScale(scale, scale); }

void compose_element(QPainter& painter, const SkinFaces& faces, SkinElement& e,
                     const PaintState& state, const QRect& design_area,
                     const ElementDecorator& decorate) {
    const QRect box = qrect(design_box(e, state.scale));
    const QRect text_box = qrect(caption_box(e, state.scale));
    const bool with_caption = draws_caption(e);
    // Caption and element boxes can differ by truncation, so an element is skipped only when
    // neither meets the area.
    if (!box.intersects(design_area) && !(with_caption && text_box.intersects(design_area))) {
        return;
    }
    if (!e.label) {
        if (e.checked) {
            // The face copies use the scaled rect in window pixels, matching the fitted faces;
            // checked takes precedence over hover.
            copy_face_area(painter, faces.checked, window_rect(e.rect));
        } else if (contains(e.rect, state.mouse)) {
            copy_face_area(painter, faces.hover, window_rect(e.rect));
        }
    }
    if (!decorate && !with_caption) return;
    painter.setWorldTransform(design_transform(state.scale));
    if (decorate) decorate(painter, e, box);
    if (with_caption) draw_caption(painter, e, state, text_box);
    painter.resetTransform();
}

// One channel of the key colour's blue, changed by one step.
constexpr QRgb kOneStepOfBlue = 0x000001;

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
    // The point returns to design pixels by truncating division, as caption boxes are derived.
    const QPoint design(static_cast<int>(static_cast<float>(p.x) / state.scale),
                        static_cast<int>(static_cast<float>(p.y) / state.scale));
    // The caption drawn last at the point is the one on top.
    for (auto i = static_cast<int>(elements.size()) - 1; i >= 0; --i) {
        SkinElement& e = elements[static_cast<std::size_t>(i)];
        if (e.id <= 0 || !draws_caption(e) || (drawn && !drawn(e, i))) continue;
        const QRect box = qrect(caption_box(e, state.scale));
        if (!box.contains(design)) continue;
        // The topmost caption at the point decides: when it fits, no caption beneath it is looked
        // at.
        if (!fitted_caption(e, state).cut) return std::nullopt;
        return CutCaption{QString::fromStdWString(caption_of(e, *state.language)),
                          window_area_of(box, state.scale)};
    }
    return std::nullopt;
}

int qt_text_flags(int32_t text_format) {
    // Example: format 5 (1 | 4) gives AlignHCenter | AlignVCenter; format 0 stays left and top.
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (text_format & 0x1) flags = (flags & ~Qt::AlignLeft) | Qt::AlignHCenter;
    if (text_format & 0x2) flags = (flags & ~Qt::AlignLeft) | Qt::AlignRight;
    if (text_format & 0x4) flags = (flags & ~Qt::AlignTop) | Qt::AlignVCenter;
    if (text_format & 0x8) flags = (flags & ~Qt::AlignTop) | Qt::AlignBottom;
    if (text_format & 0x10) flags |= Qt::TextWordWrap;
    return flags;
}

QImage face_for_window(const QImage& face, const QSize& window, int32_t colour_key) {
    // A face already at the window size, or null, is returned without keying.
    if (face.isNull() || face.size() == window) return face;
    const QRgb key = rgb_from_bgr(colour_key);
    // RGB32 makes each pixel an opaque value that compares directly with the key from
    // rgb_from_bgr.
    const QImage source = face.convertToFormat(QImage::Format_RGB32);
    const QImage nearest = source.scaled(window, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The key's pixels become transparent, so that smoothing mixes none of
    // the key colour into the edge.
    QImage keyed(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < source.width(); ++x) out[x] = in[x] == key ? 0 : in[x];
    }
    const QImage smooth = keyed.scaled(window, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage fitted(window, QImage::Format_RGB32);
    for (int y = 0; y < window.height(); ++y) {
        const auto* shape = reinterpret_cast<const QRgb*>(nearest.constScanLine(y));
        const auto* mixed = reinterpret_cast<const QRgb*>(smooth.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(fitted.scanLine(y));
        for (int x = 0; x < window.width(); ++x) {
            // Nearest sampling alone decides which pixels are key, so the window's shape stays
            // exactly the face's key area.
            if (shape[x] == key) {
                out[x] = key;
                continue;
            }
            // A pixel at the edge shows the face's own colour there, opaque.
            QRgb c = qAlpha(mixed[x]) == 0 ? shape[x] : (qUnpremultiply(mixed[x]) | 0xFF000000u);
            // A smoothed colour equal to the key has its lowest blue bit flipped so it is never
            // taken as key.
            if (c == key) c ^= kOneStepOfBlue;
            out[x] = c;
        }
    }
    return fitted;
}

QRect window_rect(const SkinRect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

void copy_face_area(QPainter& painter, const QImage& face, const QRect& window_area) {
    const QTransform transform = painter.worldTransform();
    painter.resetTransform();
    painter.drawImage(window_area.topLeft(), face, window_area);
    painter.setWorldTransform(transform);
}

void compose_window(QPainter& painter, const SkinFaces& faces, ElementArray& elements,
                    const PaintState& state, const QRect& window_area,
                    const ElementDecorator& decorate, const ElementFilter& drawn) {
    painter.save();
    painter.resetTransform();
    painter.setClipRect(window_area, Qt::IntersectClip);
    // Source composition replaces the area's pixels outright instead of blending over what was
    // there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    copy_face_area(painter, faces.normal, window_area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The grown design area keeps elements whose truncated boxes fall just outside the area from
    // being skipped.
    const QRect design_area = design_area_for(window_area, state.scale);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SkinElement& e = elements[i];
        if (e.id <= 0 || (drawn && !drawn(e, static_cast<int>(i)))) continue;
        compose_element(painter, faces, e, state, design_area, decorate);
    }
    painter.restore();
}

void draw_bar(QPainter& painter, const QImage& face, const SkinRect& area, int width, float scale) {
    if (width <= 0) return;
    const auto at = [scale](int v) { return static_cast<int>(static_cast<float>(v) * scale); };
    // Edges are truncated as scale_elements does, so the bar lines up with the element rects; one
    // is subtracted to make right and bottom inclusive.
    const QRect bar(QPoint(at(area.left), at(area.top)),
                    QPoint(at(area.left + width) - 1, at(area.bottom) - 1));
    copy_face_area(painter, face, bar);
}

QRect design_area_for(const QRect& window_area, float scale) {
    // Example: window left 10 and right 19 at scale 1.5 give design left 6 - 2 = 4 and right 20 /
    // 1.5 = 13 + 2 = 15.
    const int left = static_cast<int>(static_cast<float>(window_area.left()) / scale) - 2;
    const int top = static_cast<int>(static_cast<float>(window_area.top()) / scale) - 2;
    const int right = static_cast<int>(static_cast<float>(window_area.right() + 1) / scale) + 2;
    const int bottom = static_cast<int>(static_cast<float>(window_area.bottom() + 1) / scale) + 2;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace zd30::skin
