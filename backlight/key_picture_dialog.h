#pragma once
// The frame both backlight windows share: the keyboard picture whose 68 keys
// (the elements with a key index as value) are framed in their colours. Keys
// take no hover look, only the buttons do; a selected key shows the checked
// face. Enter runs the window's Enter command, Esc answers Cancel. To the
// keyboard and to assistive technology the keys are one picture that the
// arrow keys walk, each described by its colour.

#include "skin/skinned_dialog.h"

namespace zd30::backlight {

class KeyPictureDialog : public skin::SkinnedDialog {
    Q_OBJECT
public:
    using SkinnedDialog::SkinnedDialog;

protected:
    // The 0x00BBGGRR colour of the frame of key index 1..68.
    virtual int32_t frame_colour(int key) const = 0;
    // The 0x00BBGGRR colour key index 1..68 has.
    virtual int32_t shown_colour(int key) const = 0;
    // Whether a key is selected or not (checked) by a click on it.
    virtual bool keys_selectable() const { return false; }
    // What Enter does.
    virtual void on_enter() = 0;

    // Undoes the hover look on a key (the frame copies the hover face for
    // every element under the pointer).
    void decorate(QPainter& canvas, const skin::SkinElement& e, const QRect& design_box) override;
    // The key frames, over every element.
    void decorate_canvas(QPainter& canvas) override;
    void keyPressEvent(QKeyEvent* event) override;

    skin::ElementTraits element_traits(int index) const override;
    std::wstring element_description(int index) const override;
    int first_focus() const override;
    int title_label() const override;
};

}  // namespace zd30::backlight
