#pragma once
// Sizes of the key and code spaces, the six layers and the few KeyCodes that
// the model's rules name.
//
// Key index: 1..68; every per-key table keeps 69 rows, row 0 belongs to no key.
// KeyCode: the keyboard's own numbering (0 nothing, valid 1..176, 180, 181,
// 199, 204). ExtendedVk: the host's key identifier 0..1023 (Windows virtual-key
// codes below 256, extended actions above; bit 9 is the key-up flag of
// recorded macro events).

namespace zd30::model {

inline constexpr int kKeyCount = 68;            // programmable keys 1..68
inline constexpr int kKeyRows = kKeyCount + 1;  // per-key tables: rows 0..68
inline constexpr int kFirstKey = 1;
inline constexpr int kLastKey = kKeyCount;

inline constexpr int kExtendedVkCount = 1024;  // size of both translation tables
inline constexpr int kNameMask = 0x1FF;        // low 9 bits name a key
inline constexpr int kReleaseFlag = 0x200;     // bit 9: key-up of a recorded event
inline constexpr int kReleaseShift = 9;

// Layers: layer = group * 3 + fn.
inline constexpr int kLayerCount = 6;
inline constexpr int kLayersPerGroup = 3;
inline constexpr int kGroupProgram1 = 0;
inline constexpr int kGroupProgram2 = 1;
inline constexpr int kFnNone = 0;
inline constexpr int kFnRight = 1;
inline constexpr int kFnLeft = 2;

// Assignment slots: slot = key * 6 + layer.
inline constexpr int kSlotCount = kKeyRows * kLayerCount;

// KeyCodes that rules of the model refer to by meaning.
inline constexpr int kCodeNone = 0;
inline constexpr int kCodeRightFn = 156;
inline constexpr int kCodeLeftFn = 166;
inline constexpr int kCodeLeftDoubleClick = 199;

// Layer index of a programmable keyboard (0 or 1) and an FN state (0..2).
constexpr int layer_index(int group, int fn) { return group * kLayersPerGroup + fn; }
// Programmable keyboard (0 "Program1", 1 "Program2") of a layer 0..5.
constexpr int layer_group(int layer) { return layer / kLayersPerGroup; }
// FN state of a layer 0..5: 0 no FN, 1 right FN, 2 left FN.
constexpr int layer_fn(int layer) { return layer % kLayersPerGroup; }

// True for a key index 1..68.
constexpr bool is_key_index(int key) { return key >= kFirstKey && key <= kLastKey; }
// True for a layer index 0..5.
constexpr bool is_layer_index(int layer) { return layer >= 0 && layer < kLayerCount; }
// True when (key, layer) addresses a slot of the store: key row 0..68, layer 0..5.
constexpr bool is_slot(int key, int layer) {
    return key >= 0 && key < kKeyRows && is_layer_index(layer);
}
// Slot number key * 6 + layer; only meaningful when is_slot(key, layer).
constexpr int slot_index(int key, int layer) { return key * kLayerCount + layer; }

}  // namespace zd30::model
