#pragma once
// CZD30DialogBkLightMultiSelect, the multi-key selection window: the keyboard
// picture with every key framed in the colour MultiKeyExchange gives it. A
// key click selects or deselects the key; "Set Color" (or Enter) asks for a
// colour and, once one is chosen, answers OK with the selection and the
// colour in the exchange. The close button and Esc answer Cancel.

#include "backlight/key_picture_dialog.h"
#include "backlight/multi_key_exchange.h"

namespace zd30::backlight {

class CZD30DialogBkLightMultiSelect : public KeyPictureDialog {
    Q_OBJECT
public:
    // The window over `parent` with the selection window's faces; every key
    // starts unselected and shows exchange.colours. `exchange` must outlive
    // the window.
    CZD30DialogBkLightMultiSelect(const skin::SkinContext& context, skin::SkinFaces faces,
                                  MultiKeyExchange& exchange, QWidget* parent = nullptr);

protected:
    void on_command(int id) override;
    int32_t frame_colour(int key) const override;
    int32_t shown_colour(int key) const override;
    bool keys_selectable() const override { return true; }
    void on_enter() override;

private:
    void toggle_key(int32_t id);
    void choose_colour();

    MultiKeyExchange& exchange_;
    std::array<model::BacklightColour, model::kKeyRows> colours_;
};

}  // namespace zd30::backlight
