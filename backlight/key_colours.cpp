/*
 * Converts between backlight entries and 0x00BBGGRR values and picks the frame colours,
 * substituting near colours where a frame would otherwise vanish or blend in.
 */
#include "backlight/key_colours.h"

#include "skin/layouts/window_faces.h"

namespace zd30::backlight {

int32_t shown_bgr(const model::BacklightColour& colour) {
    // Example: red 255, green 128, blue 0 gives 0xFF | 0x8000 = 0x0080FF.
    return model::channel_byte(colour.red) | (model::channel_byte(colour.green) << 8) |
           (model::channel_byte(colour.blue) << 16);
}

model::BacklightColour colour_of_bgr(int32_t bgr) {
    return {bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF};
}

int32_t frame_bgr(const model::BacklightColour& colour, Picture picture) {
    const int32_t shown = shown_bgr(colour);
    // The colour-key check comes first, so it applies on either picture.
    if (shown == skin::kColourKeyBacklight) return kKeyColourStandIn;
    if (picture == Picture::kMultiSelect && shown == kPureRed) return kPureRedStandIn;
    return shown;
}

bool store_picked_colour(model::BacklightTable& working, int key, int32_t chosen) {
    model::BacklightColour current;
    // A failed read_entry returns false without writing.
    if (!working.read_entry(key, current) || shown_bgr(current) == chosen) return false;
    return working.write_entry(key, colour_of_bgr(chosen));
}

void set_all(model::BacklightTable& working, int32_t bgr) {
    working.entries.fill(colour_of_bgr(bgr));
}

}  // namespace zd30::backlight
