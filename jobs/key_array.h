#pragma once
// Conversion between a key assignment of the configuration and the key
// configuration array that the library stores per key and layer (its layout
// is in hwi/key_array_layout.h).

#include <span>
#include <vector>

#include "hwi/key_array_layout.h"
#include "model/assignment.h"
#include "model/key_tables.h"

namespace zd30::jobs {

// The left double click travels as two left clicks.
inline constexpr int kLeftClickCode = 0x82;

// Views of the sequences that a read creates.
inline constexpr int kComboSequenceView = 6;
inline constexpr int kEmulationSequenceView = 9;
inline constexpr int kMacroSequenceView = 9;

// The key configuration array of `assignment`, entries turned into numbers by
// entry_value. Empty for kind 0 (not set) and for a macro without entries:
// such a key is never stored and goes to the keyboard as an empty record.
std::vector<int> key_array_of(const model::KeyTables& tables,
                              const model::KeyAssignment& assignment);

// Updates `assignment` from the key configuration array read back for it.
// Only what the array decides changes: the code of a sequence kind and the
// sequence of a code kind stay as they were. An array too short for the
// count it claims, or with an unknown element [0], gives kind 0.
void apply_key_array(const model::KeyTables& tables, std::span<const int> array,
                     model::KeyAssignment& assignment);

// The kind of a single code read from the keyboard: multimedia, mouse,
// function and power ranges, 1 (single key) otherwise; 0 stays a single key.
int kind_of_read_code(int code);

}  // namespace zd30::jobs
