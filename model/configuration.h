#pragma once
// The configuration that the windows, jobs and profiles pass around instead of
// globals: the six layers of assignments (kinds, codes and sequences, slot =
// key * 6 + layer), the three predefined lists, the backlight colours, the
// press counters and the edit target. Nothing here locks: whoever hands a
// Configuration to another thread must keep every other thread off it until
// it comes back (or hand over a copy).

#include <array>

#include "model/assignment.h"
#include "model/backlight_table.h"
#include "model/device_variant.h"
#include "model/item_list.h"
#include "model/key_codes.h"

namespace zd30::model {

// Press counters: [0..68] per key, [69] highest key, [70] lowest key.
inline constexpr int kCounterHighestKey = kKeyRows;      // 69
inline constexpr int kCounterLowestKey = kKeyRows + 1;   // 70
inline constexpr int kPressCounterCount = kKeyRows + 2;  // 71
// A count not read yet: every byte 0xC8, so the value is negative.
inline constexpr int kUnreadPressCount = static_cast<int>(0xC8C8C8C8u);
inline constexpr int kNoKey = -1;
using PressCounters = std::array<int, kPressCounterCount>;

// Press counters in their start state: [0..68] kUnreadPressCount, [69] and
// [70] kNoKey.
PressCounters unread_press_counters();

// The key and layer that the key settings window edits.
struct EditTarget {
    int key = 0;    // key index 1..68 once the main window has set it
    int layer = 0;  // layer 0..5
};

// Which predefined list (profile names "PredefinedCombo", "PredefinedMacro",
// "PredefinedEmu").
enum class PredefinedList { kCombo, kMacro, kEmulation };

struct Configuration {
    std::array<int, kSlotCount> kinds{};         // AssignmentKind per slot
    std::array<int, kSlotCount> codes{};         // KeyCode per slot
    std::array<ItemList, kSlotCount> sequences;  // sequence per slot
    ItemList predefined_combo;
    ItemList predefined_macro;
    ItemList predefined_emulation;
    BacklightTable backlight;
    PressCounters press_counters = unread_press_counters();
    EditTarget edit_target;
};

// The configuration reset: the three predefined lists cleared with view sizes
// 6, 9, 9; the backlight table zeroed; every slot of key rows 0..68 and layers
// 0..5 gets default_code / default_kind of the variant and an empty sequence.
// Press counters and the edit target are left alone.
void reset_to_defaults(Configuration& config, DeviceType type);

// Copy of the assignment in slot (key, layer); kind 0, code 0 and an empty
// sequence when (key, layer) is not a slot (key row 0..68, layer 0..5).
KeyAssignment read_slot(const Configuration& config, int key, int layer);

// Writes kind and code into slot (key, layer), and for kinds 2..4 a copy of
// the sequence; other kinds leave the slot's sequence as it was. False, and
// nothing written, when (key, layer) is not a slot.
bool write_slot(Configuration& config, int key, int layer, const KeyAssignment& assignment);

// As write_slot, then the FN rule: a kind 7 assignment with code 156 or 166
// is written (kind 7 and the code) to all three layers of the layer's group.
// Kind 0 ("Not set") changes the kind alone: the slot's code and sequence
// stay as they were. False, and nothing written, when (key, layer) is not a
// slot.
bool commit_assignment(Configuration& config, int key, int layer, const KeyAssignment& assignment);

// The predefined list `which` of the configuration.
ItemList& predefined_list(Configuration& config, PredefinedList which);
const ItemList& predefined_list(const Configuration& config, PredefinedList which);

}  // namespace zd30::model
