#pragma once
// The 68 physical keys: caption, element id of the key on the main window and
// its rectangle on the keyboard picture (design pixels, before scaling). The
// same for every variant. Factory codes live in default_keymap.h.

#include <span>
#include <string_view>

#include "model/key_codes.h"

namespace zd30::model {

struct KeyRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct KeyLayoutEntry {
    int index = 0;              // key index 1..68
    std::wstring_view caption;  // same in both interface languages
    int element_id = 0;         // 99 + index (100..167)
    KeyRect rect;               // design pixels on the main window
};

// Element id of the first key; a key's element id is kKeyElementBase + index.
inline constexpr int kKeyElementBase = 99;

// All 68 keys in key order: entry i is key i + 1.
std::span<const KeyLayoutEntry> keyboard_layout();

// The layout row of key index 1..68, or nullptr for any other index.
const KeyLayoutEntry* key_layout(int key_index);

// Key index of a key element id 100..167, or -1 for any other id.
int key_index_from_element_id(int element_id);

}  // namespace zd30::model
