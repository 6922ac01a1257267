#pragma once
// Conversion between a key assignment of the configuration and the key
// configuration array that the library stores per key and layer:
//   normal      [0] = 0, [1] = n, [2 .. n+1] = codes
//   continuous  [0] = 1, [1] = interval, [2] = n, [3 .. n+2] = codes
//   macro       [0] = 2, [1] = play mode, [2] = cycles, [3] = 0 auto interval /
//               1 recorded delays, [4] = interval, [5] = n, [6 ..] = entries

#include <span>
#include <vector>

#include "model/assignment.h"
#include "model/key_tables.h"

namespace zd30::jobs {

// Element [0] of a key configuration array.
inline constexpr int kArrayNormal = 0;
inline constexpr int kArrayContinuous = 1;
inline constexpr int kArrayMacro = 2;

// Capacity of the array a key definition is read into.
inline constexpr int kKeyArrayCapacity = 65536;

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
