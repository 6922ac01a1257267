#pragma once
// The codes that the multimedia (5), mouse (6), function (7) and power (8)
// kinds store, with the captions under which the key settings window offers
// them and, for function codes, the variants that offer each.

#include <span>
#include <string_view>

#include "model/device_variant.h"

namespace zd30::model {

struct ActionCode {
    int code = 0;  // KeyCode
    std::wstring_view english;
    std::wstring_view chinese;
    unsigned variants = 0;  // bit v set: offered on variant v (1..4)
};

// The mouse codes a macro step can hold (the Macro page's menu inserts them).
inline constexpr int kMouseLeftClick = 130;
inline constexpr int kMouseRightClick = 131;
inline constexpr int kMouseMiddleClick = 132;
inline constexpr int kMouseWheelUp = 133;
inline constexpr int kMouseWheelDown = 134;

// Bit of variant 1..4 in ActionCode::variants.
constexpr unsigned variant_bit(int variant) { return 1u << variant; }
inline constexpr unsigned kAllVariants =
    variant_bit(1) | variant_bit(2) | variant_bit(3) | variant_bit(4);

// The codes of one kind in table order; empty for kinds other than 5..8.
std::span<const ActionCode> action_codes(int kind);

// The table row of `code` in the table of `kind`, or nullptr.
const ActionCode* find_action_code(int kind, int code);

// Whether the key settings window offers `entry` on a variant; a DeviceType
// other than 2, 3, 4 counts as variant 1.
bool offered_on(const ActionCode& entry, DeviceType type);

// The caption of `entry` in the interface language (see language.h).
std::wstring_view caption(const ActionCode& entry, std::string_view language);

}  // namespace zd30::model
