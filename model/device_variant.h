#pragma once
// The keyboard variant as far as the configuration model needs it: the
// DeviceType number. The variant names and product ids live with the
// hardware library; here only the number decides the keymap differences and
// which function codes are offered.

namespace zd30::model {

// 0 none found, 1 "93TK(TCLR)Ble", 2 "93TK(S)Ble", 3 "93TK(S)", 4 "93TK(TCLR)".
using DeviceType = int;

// Collapses a DeviceType onto the variant whose tables apply: 2, 3 and 4 stay
// as they are, every other value (0, 1, out of range) takes the variant-1 branch.
constexpr int variant_branch(DeviceType type) {
    return (type == 2 || type == 3 || type == 4) ? type : 1;
}

}  // namespace zd30::model
