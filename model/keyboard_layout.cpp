/*
 * Holds the fixed layout of the keys as a compile-time array in key order, and answers lookups by
 * key index or by main-window element id. Both lookups rely on that order and on each element id
 * being kKeyElementBase plus the index, which key() derives for every entry, so the two directions
 * always agree.
 */
#include "model/keyboard_layout.h"

#include <array>
#include <cstddef>

namespace zd30::model {
namespace {

// Builds one entry from its index, caption and rectangle; deriving element_id here keeps it tied
// to the index. Within a row each key's left edge equals the previous key's right edge, e.g. Esc
// ends at 274 where "1" begins.
constexpr KeyLayoutEntry key(int index, std::wstring_view caption, int left, int top, int right,
                             int bottom) {
    return KeyLayoutEntry{index, caption, kKeyElementBase + index,
                          KeyRect{left, top, right, bottom}};
}

// Five rows: 1-15 (y 200-247), 16-30 (247-291), 31-44 (291-335), 45-58
// (335-379), 59-68 (379-423).
constexpr std::array<KeyLayoutEntry, kKeyCount> kLayout{{
    key(1, L"Esc", 229, 200, 274, 247),        key(2, L"1", 274, 200, 317, 247),
    key(3, L"2", 317, 200, 360, 247),          key(4, L"3", 360, 200, 403, 247),
    key(5, L"4", 403, 200, 446, 247),          key(6, L"5", 446, 200, 490, 247),
    key(7, L"6", 490, 200, 534, 247),          key(8, L"7", 534, 200, 578, 247),
    key(9, L"8", 578, 200, 622, 247),          key(10, L"9", 622, 200, 665, 247),
    key(11, L"0", 665, 200, 708, 247),         key(12, L"-", 708, 200, 751, 247),
    key(13, L"+", 751, 200, 794, 247),         key(14, L"BackSpace", 794, 200, 882, 247),
    key(15, L"~", 882, 200, 926, 247),         key(16, L"Tab", 229, 247, 297, 291),
    key(17, L"Q", 297, 247, 340, 291),         key(18, L"W", 340, 247, 383, 291),
    key(19, L"E", 383, 247, 426, 291),         key(20, L"R", 426, 247, 469, 291),
    key(21, L"T", 469, 247, 512, 291),         key(22, L"Y", 512, 247, 556, 291),
    key(23, L"U", 556, 247, 600, 291),         key(24, L"I", 600, 247, 644, 291),
    key(25, L"O", 644, 247, 688, 291),         key(26, L"P", 688, 247, 731, 291),
    key(27, L"[", 731, 247, 774, 291),         key(28, L"]", 774, 247, 817, 291),
    key(29, L"\\", 817, 247, 881, 291),        key(30, L"PgUp", 881, 247, 925, 291),
    key(31, L"Caps Lock", 229, 291, 313, 335), key(32, L"A", 313, 291, 356, 335),
    key(33, L"S", 356, 291, 399, 335),         key(34, L"D", 399, 291, 443, 335),
    key(35, L"F", 443, 291, 487, 335),         key(36, L"G", 487, 291, 530, 335),
    key(37, L"H", 530, 291, 573, 335),         key(38, L"J", 573, 291, 616, 335),
    key(39, L"K", 616, 291, 659, 335),         key(40, L"L", 659, 291, 702, 335),
    key(41, L";", 702, 291, 746, 335),         key(42, L"'", 746, 291, 790, 335),
    key(43, L"Enter", 790, 291, 882, 335),     key(44, L"PgDown", 882, 291, 926, 335),
    key(45, L"Shift", 229, 335, 333, 379),     key(46, L"Z", 333, 335, 377, 379),
    key(47, L"X", 377, 335, 421, 379),         key(48, L"C", 421, 335, 464, 379),
    key(49, L"V", 464, 335, 507, 379),         key(50, L"B", 507, 335, 550, 379),
    key(51, L"N", 550, 335, 593, 379),         key(52, L"M", 593, 335, 637, 379),
    key(53, L"<", 637, 335, 681, 379),         key(54, L">", 681, 335, 725, 379),
    key(55, L"?", 725, 335, 769, 379),         key(56, L"Shift", 769, 335, 839, 379),
    key(57, L"Up", 839, 335, 882, 379),        key(58, L"End", 882, 335, 925, 379),
    key(59, L"Ctrl", 229, 379, 286, 423),      key(60, L"Win", 286, 379, 342, 423),
    key(61, L"Alt", 342, 379, 398, 423),       key(62, L"Space", 398, 379, 664, 423),
    key(63, L"Alt", 664, 379, 708, 423),       key(64, L"Fn", 708, 379, 752, 423),
    key(65, L"Ctrl", 752, 379, 795, 423),      key(66, L"Left", 795, 379, 838, 423),
    key(67, L"Down", 838, 379, 881, 423),      key(68, L"Right", 881, 379, 924, 423),
}};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const KeyLayoutEntry> keyboard_layout() { return kLayout; }

const KeyLayoutEntry* key_layout(int key_index) {
    if (!is_key_index(key_index)) return nullptr;
    // The array position is the key index minus kFirstKey, which holds only because the array
    // lists the keys in ascending index order with none missing.
    return &kLayout[static_cast<std::size_t>(key_index - kFirstKey)];
}

int key_index_from_element_id(int element_id) {
    // Inverts the element id formula: id 105 gives 105 - 99 = 6, the key captioned "5"; the range
    // check then turns any id outside the keys into -1.
    const int index = element_id - kKeyElementBase;
    return is_key_index(index) ? index : -1;
}

}  // namespace zd30::model
