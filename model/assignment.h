#pragma once
// What a key does in one layer.

#include "model/item_list.h"

namespace zd30::model {

// Kind of an assignment; stored as a plain int (profiles and the device jobs
// use the numbers).
enum AssignmentKind : int {
    kKindNotSet = 0,
    kKindSingle = 1,      // code: a KeyCode
    kKindCombo = 2,       // sequence: up to 6 key names held together
    kKindMacro = 3,       // sequence: events and delays, with the playback fields
    kKindEmulation = 4,   // sequence: up to 6 key names typed with Delay
    kKindMultimedia = 5,  // code from the multimedia table
    kKindMouse = 6,       // code from the mouse table
    kKindFunction = 7,    // code from the function table
    kKindPower = 8,       // code from the power table
};

// True for kinds 1..8.
constexpr bool is_set_kind(int kind) { return kind >= kKindSingle && kind <= kKindPower; }
// True for the kinds whose payload is the sequence (2, 3, 4).
constexpr bool is_sequence_kind(int kind) {
    return kind == kKindCombo || kind == kKindMacro || kind == kKindEmulation;
}

struct KeyAssignment {
    int kind = kKindNotSet;  // AssignmentKind 0..8
    int code = 0;            // KeyCode for kinds 1 and 5..8; 0 for 2..4
    ItemList sequence;       // payload of kinds 2..4; kept but ignored otherwise
};

}  // namespace zd30::model
