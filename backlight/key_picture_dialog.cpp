/*
 * Implements the painting, keyboard and accessibility behaviour both backlight windows share,
 * leaving colours and Enter to subclasses. decorate_canvas draws each key's four frame bars in its
 * frame colour. element_traits and element_description present the keys as one arrow-key group
 * described by their shown colour, and plain Enter is routed to on_enter.
 */
#include "backlight/key_picture_dialog.h"

#include <QKeyEvent>
#include <QPainter>
#include <QString>

#include "backlight/backlight_texts.h"
#include "backlight/key_frame.h"
#include "skin/accessible_texts.h"
#include "skin/element_array.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/skin_colour.h"
#include "skin/skin_painter.h"

namespace zd30::backlight {
namespace {

// Elements from this id on are keys; only the ids below it take hover.
constexpr int32_t kFirstKeyId = skin::kBacklightKeys.first;

// A key is an element with a positive id and a positive value, the value being its key index.
bool is_key(const skin::SkinElement& e) { return e.id > 0 && e.value > 0; }

// The group the arrow keys walk: the keys of the picture.
constexpr int kPictureGroup = 1;

}  // namespace

void KeyPictureDialog::decorate(QPainter& canvas, const skin::SkinElement& e, const QRect&) {
    // Labels, checked keys and elements below the first key id keep the base frame's look. For
    // other keys, the normal face is copied back over the element while the pointer is inside it,
    // wiping out the hover face.
    if (e.id < kFirstKeyId || e.label || e.checked) return;
    if (skin::contains(e.rect, mouse_point())) {
        skin::copy_face_area(canvas, faces().normal, skin::window_rect(e.rect));
    }
}

void KeyPictureDialog::decorate_canvas(QPainter& canvas) {
    for (const skin::SkinElement& e : elements()) {
        if (!is_key(e)) continue;
        // frame_colour takes the key index held in value, not the element id.
        const QColor colour = skin::colour_from_bgr(frame_colour(e.value));
        for (const skin::Box& bar : frame_bars(e.rect, scale())) {
            canvas.fillRect(QRect(bar.x, bar.y, bar.width, bar.height), colour);
        }
    }
}

void KeyPictureDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter counts as plain Enter; any other modifier, such as Shift+Enter, falls through
    // to SkinnedDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        on_enter();
        return;
    }
    SkinnedDialog::keyPressEvent(event);
}

}  // namespace zd30::backlight

namespace zd30::backlight {

skin::ElementTraits KeyPictureDialog::element_traits(int index) const {
    skin::ElementTraits traits = SkinnedDialog::element_traits(index);
    const skin::SkinElement& e = elements()[static_cast<std::size_t>(index)];
    // Labels keep the base traits even when their id and value would otherwise make them look like
    // keys.
    if (e.label) return traits;
    if (is_key(e)) {
        traits.role = skin::ElementRole::kKey;
        traits.group = kPictureGroup;
        traits.checkable = keys_selectable();
    } else if (e.id == skin::kBacklightClose) {
        traits.name_text = &skin::kNameClose;
    }
    return traits;
}

std::wstring KeyPictureDialog::element_description(int index) const {
    const skin::SkinElement& e = elements()[static_cast<std::size_t>(index)];
    if (e.label || !is_key(e)) return {};
    const int32_t bgr = shown_colour(e.value);
    const model::LocalText& text = kTextKeyColour;
    // The shown colour is split back into channels, for example 0x0080FF reads as red 255, green
    // 128, blue 0.
    return QString::fromWCharArray(model::is_english(context().language) ? text.english
                                                                         : text.chinese)
        .arg(bgr & 0xFF)
        .arg((bgr >> 8) & 0xFF)
        .arg((bgr >> 16) & 0xFF)
        .toStdWString();
}

// Both windows' title labels share the close button's id.
int KeyPictureDialog::title_label() const { return skin::kBacklightTitle; }

int KeyPictureDialog::first_focus() const {
    return skin::find_element(elements(), skin::kBacklightKeys.first);
}

}  // namespace zd30::backlight
