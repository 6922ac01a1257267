#pragma once
// The factory keymap of every variant and the default kind of a code.

#include "model/device_variant.h"

namespace zd30::model {

// Factory KeyCode of key row 0..68 in layer 0..5 on a variant: the no-FN byte
// for layers 0 and 3, the FN byte (same for right and left FN) otherwise.
// Row 0 and any index outside the table give 0. Program2 layers repeat
// Program1. DeviceTypes other than 2, 3, 4 use the variant-1 table.
int default_code(DeviceType type, int key_index, int layer);

// Kind a code gets by default: 0 for code 0, 8 for 75..77, 1 below 108,
// 5 below 126, 6 below 135, 7 below 199, 1 from 199 on; then 157, 158 and
// 173 are mouse codes (6). Negative codes count as "below 108" (kind 1).
int default_kind(int code);

}  // namespace zd30::model
