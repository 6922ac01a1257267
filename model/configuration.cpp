/*
 * Builds and edits a Configuration: the start state of the press counters, the reset to a
 * variant's default keymap, bounds-checked reads and writes of a single slot, and lookup of the
 * predefined lists. commit_assignment builds on write_slot, adding the Not set rule and spreading
 * FN assignments over a layer group.
 */
#include "model/configuration.h"

#include <cstddef>

#include "model/default_keymap.h"
#include "model/sequence_limits.h"

namespace zd30::model {
namespace {

void clear_library(ItemList& library, int size_of_view) {
    library.clear();
    // The view size is set after clear(), so the value passed in is the one the list keeps.
    library.size_of_view = size_of_view;
}

bool spreads_over_group(const KeyAssignment& assignment) {
    return assignment.kind == kKindFunction &&
           (assignment.code == kCodeRightFn || assignment.code == kCodeLeftFn);
}

}  // namespace

PressCounters unread_press_counters() {
    PressCounters counters;
    // Every counter starts unread, then the two summary cells 69 and 70 are overwritten with
    // kNoKey.
    counters.fill(kUnreadPressCount);
    counters[kCounterHighestKey] = kNoKey;
    counters[kCounterLowestKey] = kNoKey;
    return counters;
}

void reset_to_defaults(Configuration& config, DeviceType type) {
    clear_library(config.predefined_combo, kComboLibraryView);
    clear_library(config.predefined_macro, kMacroLibraryView);
    clear_library(config.predefined_emulation, kEmulationLibraryView);
    config.backlight.zero();
    for (int key = 0; key < kKeyRows; ++key) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const auto slot = static_cast<std::size_t>(slot_index(key, layer));
            const int code = default_code(type, key, layer);
            config.codes[slot] = code;
            // The kind follows from the default code, so each slot's kind and code agree after a
            // reset.
            config.kinds[slot] = default_kind(code);
            config.sequences[slot].clear();
        }
    }
}

KeyAssignment read_slot(const Configuration& config, int key, int layer) {
    KeyAssignment assignment;
    if (!is_slot(key, layer)) return assignment;
    const auto slot = static_cast<std::size_t>(slot_index(key, layer));
    assignment.kind = config.kinds[slot];
    assignment.code = config.codes[slot];
    assignment.sequence = config.sequences[slot];
    return assignment;
}

bool write_slot(Configuration& config, int key, int layer, const KeyAssignment& assignment) {
    if (!is_slot(key, layer)) return false;
    const auto slot = static_cast<std::size_t>(slot_index(key, layer));
    config.kinds[slot] = assignment.kind;
    config.codes[slot] = assignment.code;
    // Code kinds leave the stored sequence in place, so switching back to a sequence kind finds it
    // again.
    if (is_sequence_kind(assignment.kind)) config.sequences[slot] = assignment.sequence;
    return true;
}

bool commit_assignment(Configuration& config, int key, int layer, const KeyAssignment& assignment) {
    if (assignment.kind == kKindNotSet) {
        // "Not set" only switches the key off: its code and sequence stay
        // for when a kind that uses them is chosen again.
        if (!is_slot(key, layer)) return false;
        config.kinds[static_cast<std::size_t>(slot_index(key, layer))] = kKindNotSet;
        return true;
    }
    if (!write_slot(config, key, layer, assignment)) return false;
    if (!spreads_over_group(assignment)) return true;
    // The loop starts at the group's kFnNone layer and covers kLayersPerGroup layers, so the
    // edited layer is written again with the same kind and code. The sequences of the other layers
    // are not touched.
    const int first = layer_index(layer_group(layer), kFnNone);
    for (int member = first; member < first + kLayersPerGroup; ++member) {
        const auto slot = static_cast<std::size_t>(slot_index(key, member));
        config.kinds[slot] = kKindFunction;
        config.codes[slot] = assignment.code;
    }
    return true;
}

ItemList& predefined_list(Configuration& config, PredefinedList which) {
    switch (which) {
        case PredefinedList::kCombo: return config.predefined_combo;
        case PredefinedList::kMacro: return config.predefined_macro;
        // kEmulation breaks out of the switch so that the return after it also covers a value
        // outside the enum.
        case PredefinedList::kEmulation: break;
    }
    return config.predefined_emulation;
}

const ItemList& predefined_list(const Configuration& config, PredefinedList which) {
    switch (which) {
        case PredefinedList::kCombo: return config.predefined_combo;
        case PredefinedList::kMacro: return config.predefined_macro;
        case PredefinedList::kEmulation: break;
    }
    return config.predefined_emulation;
}

}  // namespace zd30::model
