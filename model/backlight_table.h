#pragma once
// The per-key backlight colours: 69 entries (row 0 belongs to no key but is
// part of the table) of Red, Green, Blue, each a signed 32-bit int whose low
// 8 bits are what is drawn or sent. Values outside 0..255 are kept as they are.

#include <array>
#include <cstdint>

#include "model/key_codes.h"

namespace zd30::model {

struct BacklightColour {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    friend bool operator==(const BacklightColour&, const BacklightColour&) = default;
};

// The low 8 bits of a channel value: what is drawn and sent (300 -> 44).
constexpr int32_t channel_byte(int32_t value) { return value & 0xFF; }

struct BacklightTable {
    static constexpr int kEntryCount = kKeyRows;  // 69

    // Whole table; copy the struct to take or give a working copy.
    std::array<BacklightColour, kEntryCount> entries{};

    // Reads entry 0..68 into `out`; false (out untouched) outside the table.
    bool read_entry(int key_index, BacklightColour& out) const;
    // Writes entry 0..68; false (table untouched) outside the table.
    bool write_entry(int key_index, const BacklightColour& colour);
    // Sets every field of every entry, entry 0 included, to 0.
    void zero();

    friend bool operator==(const BacklightTable&, const BacklightTable&) = default;
};

}  // namespace zd30::model
