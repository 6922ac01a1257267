#pragma once
// What the virtual keyboard picks, and the rules of picking: one key in
// single mode, up to six keys in order in combination mode. Plain C++.

#include <string>
#include <string_view>
#include <vector>

#include "model/key_tables.h"

namespace zd30::keyeditor {

enum VirtualKeyboardMode : int {
    kVirtualSingle = 1,       // pick one key
    kVirtualCombination = 2,  // pick up to six keys, in order
};

inline constexpr int kMaxPickedKeys = 6;

// The picker's input and result. The opener sets `key` for single mode (the
// key shown as picked; 0 or negative: none) and reads `key` or
// `combination` back after OK.
struct VirtualKeyboardPick {
    int key = 0;                   // KeyCode; 0 none
    std::vector<int> combination;  // KeyCodes in the order picked
};

// Appends `code` unless six keys are picked already; false when refused.
bool add_to_combination(std::vector<int>& combination, int code);

// Removes `code` (later keys move forward).
void remove_from_combination(std::vector<int>& combination, int code);

// The report line: "Single:" and the picked key's name, or "Combo:" and the
// names joined by "+" (the Chinese forms in Chinese); empty in another
// language or mode.
std::wstring virtual_keyboard_report(const model::KeyTables& tables, int mode,
                                     const VirtualKeyboardPick& pick, std::string_view language);

}  // namespace zd30::keyeditor
