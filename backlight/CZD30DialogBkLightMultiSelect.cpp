/*
 * Implements the multi-key selection window on KeyPictureDialog. The keys' colours are copied from
 * the exchange once, at construction. A click toggles the key's checked flag and mirrors it into
 * exchange.selected, and a colour taken from the colour dialog is written into exchange.chosen
 * before the window answers OK.
 */
#include "backlight/CZD30DialogBkLightMultiSelect.h"

#include "backlight/key_colours.h"
#include "skin/element_array.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/layouts/window_faces.h"

namespace zd30::backlight {
CZD30DialogBkLightMultiSelect::CZD30DialogBkLightMultiSelect(const skin::SkinContext& context,
                                                             skin::SkinFaces faces,
                                                             MultiKeyExchange& exchange,
                                                             QWidget* parent)
    : KeyPictureDialog(context, std::move(faces), skin::colour_key(skin::SkinWindow::kMultiSelect),
                       skin::kMultiSelectElements, parent),
      exchange_(exchange),
      colours_(exchange.colours) {
    elements() = skin::multi_select_elements();
    finish_initialisation();
}

int32_t CZD30DialogBkLightMultiSelect::frame_colour(int key) const {
    return frame_bgr(colours_[key], Picture::kMultiSelect);
}

int32_t CZD30DialogBkLightMultiSelect::shown_colour(int key) const {
    return shown_bgr(colours_[key]);
}

void CZD30DialogBkLightMultiSelect::on_command(int id) {
    if (skin::kBacklightKeys.contains(id)) {
        toggle_key(id);
    } else if (id == skin::kMultiSelectClose) {
        reject();
    } else if (id == skin::kMultiSelectSetColour) {
        choose_colour();
    }
}

// Enter asks for the colour like "Set Color", so the selected keys never
// take a colour nobody chose.
void CZD30DialogBkLightMultiSelect::on_enter() { choose_colour(); }

void CZD30DialogBkLightMultiSelect::toggle_key(int32_t id) {
    // The command id is mapped to an element index; the element's value is the key index that
    // addresses exchange.selected.
    skin::SkinElement& key = elements()[skin::find_element(elements(), id)];
    key.checked = !key.checked;
    exchange_.selected[key.value] = key.checked;
    repaint_all();
}

void CZD30DialogBkLightMultiSelect::choose_colour() {
    const std::optional<int32_t> chosen = context().services.choose_colour(this, kGroupColourStart);
    if (!chosen) return;  // the window stays open with its selection
    // Splits 0x00BBGGRR back into channels, for example 0x0000FF gives red 255, green 0, blue 0.
    exchange_.chosen = colour_of_bgr(*chosen);
    accept();
}

}  // namespace zd30::backlight
