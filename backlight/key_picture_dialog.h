#pragma once
// The frame both backlight windows share: the keyboard picture whose 68 keys
// (the elements with a key index as value) are framed in their colours. Keys
// take no hover look, only the buttons do; a selected key shows the checked
// face. Enter runs the window's Enter command, Esc answers Cancel.

#include "skin/skinned_dialog.h"

namespace zd30::backlight {

class KeyPictureDialog : public skin::SkinnedDialog {
    Q_OBJECT
public:
    using SkinnedDialog::SkinnedDialog;

protected:
    // The 0x00BBGGRR colour of the frame of key index 1..68.
    virtual int32_t frame_colour(int key) const = 0;
    // What Enter does.
    virtual void on_enter() = 0;

    // Undoes the hover look on a key (the frame copies the hover face for
    // every element under the pointer).
    void decorate(QPainter& canvas, const skin::SkinElement& e, const QRect& design_box) override;
    // The key frames, over every element.
    void decorate_canvas(QPainter& canvas) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zd30::backlight
