#include "backlight/key_picture_dialog.h"

#include <QKeyEvent>
#include <QPainter>

#include "backlight/key_frame.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/skin_colour.h"

namespace zd30::backlight {
namespace {

// Elements from this id on are keys; only the ids below it take hover.
constexpr int32_t kFirstKeyId = skin::kBacklightKeys.first;

bool is_key(const skin::SkinElement& e) { return e.id > 0 && e.value > 0; }

}  // namespace

void KeyPictureDialog::decorate(QPainter& canvas, const skin::SkinElement& e,
                                const QRect& design_box) {
    if (e.id < kFirstKeyId || e.label || e.checked) return;
    if (skin::contains(e.rect, mouse_point())) {
        canvas.drawImage(design_box.topLeft(), faces().normal, design_box);
    }
}

void KeyPictureDialog::decorate_canvas(QPainter& canvas) {
    for (const skin::SkinElement& e : elements()) {
        if (!is_key(e)) continue;
        const QColor colour = skin::colour_from_bgr(frame_colour(e.value));
        for (const skin::Box& bar : frame_bars(e.rect, scale())) {
            canvas.fillRect(QRect(bar.x, bar.y, bar.width, bar.height), colour);
        }
    }
}

void KeyPictureDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        on_enter();
        return;
    }
    SkinnedDialog::keyPressEvent(event);
}

}  // namespace zd30::backlight
