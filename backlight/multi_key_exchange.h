#pragma once
// MultiKeyExchange: what the backlight settings window and the multi-key
// selection window hand each other. The settings window clears the selection
// and fills the colours before it runs the selection window, and reads the
// selection and the chosen colour after it answered OK. Plain C++.

#include <array>

#include "model/backlight_table.h"
#include "model/key_codes.h"

namespace zd30::backlight {

struct MultiKeyExchange {
    std::array<bool, model::kKeyRows> selected{};                   // by key index; entry 0 unused
    std::array<model::BacklightColour, model::kKeyRows> colours{};  // what the keys show
    model::BacklightColour chosen;                                  // the colour picked
};

// Clears every selected flag and copies the whole working copy into the
// colours, ready for a run of the selection window.
void begin_multi_key(MultiKeyExchange& exchange, const model::BacklightTable& working);

// Stores the chosen colour into every working entry 0..68 whose selected flag
// is set; entries not selected keep their colour.
void apply_multi_key(const MultiKeyExchange& exchange, model::BacklightTable& working);

}  // namespace zd30::backlight
