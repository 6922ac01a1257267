/*
 * Bounds-checked reads and writes of single entries of the backlight colour table, plus a reset of
 * every entry to zero.
 */
#include "model/backlight_table.h"

#include <cstddef>

namespace zd30::model {
namespace {

// Indices 0 to kEntryCount - 1 are valid; negative values fail here, before the size_t cast.
bool in_table(int key_index) { return key_index >= 0 && key_index < BacklightTable::kEntryCount; }

}  // namespace

bool BacklightTable::read_entry(int key_index, BacklightColour& out) const {
    if (!in_table(key_index)) return false;
    out = entries[static_cast<std::size_t>(key_index)];
    return true;
}

bool BacklightTable::write_entry(int key_index, const BacklightColour& colour) {
    if (!in_table(key_index)) return false;
    entries[static_cast<std::size_t>(key_index)] = colour;
    return true;
}

void BacklightTable::zero() { entries.fill(BacklightColour{}); }

}  // namespace zd30::model
