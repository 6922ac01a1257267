#pragma once
// The colours of the backlight pictures: the conversion between table entries
// and the 0x00BBGGRR values of the colour dialog, and the colour each key's
// frame is drawn in. Plain C++.

#include <cstdint>

#include "model/backlight_table.h"

namespace zd30::backlight {

// The 24-bit colour an entry shows and sends (the low byte of each channel),
// as 0x00BBGGRR: red 300 shows as 44.
int32_t shown_bgr(const model::BacklightColour& colour);

// The entry for a 0x00BBGGRR colour of the colour dialog (each channel 0..255).
model::BacklightColour colour_of_bgr(int32_t bgr);

// "Set All" and "Set Color" start the colour dialog from black.
inline constexpr int32_t kGroupColourStart = 0;

// Which picture a frame is drawn on.
enum class Picture { kSettings, kMultiSelect };

// The colour key's pixels are the transparent outside of both pictures; a
// frame of exactly that colour is drawn one step of blue off, so that it
// always shows as a frame.
inline constexpr int32_t kKeyColourStandIn = 0xFE0301;  // RGB(1, 3, 254)
// The multi-key selection window frames a pure red key in (255, 1, 0).
inline constexpr int32_t kPureRed = 0x0000FF;
inline constexpr int32_t kPureRedStandIn = 0x0001FF;

// The 0x00BBGGRR colour of the frame of a key whose entry is `colour` on
// `picture`: the shown colour with the stand-ins above.
int32_t frame_bgr(const model::BacklightColour& colour, Picture picture);

// Stores `chosen` (0x00BBGGRR) into entry `key` of `working` when it differs
// from the colour the entry shows; returns whether the entry changed. An
// entry that shows the chosen colour keeps its stored values (300 stays 300).
bool store_picked_colour(model::BacklightTable& working, int key, int32_t chosen);

// Gives every entry 0..68 of `working` the colour `bgr`.
void set_all(model::BacklightTable& working, int32_t bgr);

}  // namespace zd30::backlight
