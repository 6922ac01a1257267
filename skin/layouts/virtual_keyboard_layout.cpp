/*
 * Builds the virtual keyboard window's element table. The keys are written once in picture order,
 * row by row, and `virtual_keyboard_elements` copies and sorts them by KeyCode before handing them
 * to an ElementFiller. This sort is what puts key n of the KeyCode order in id
 * kVirtualKeyboardKeys.at(n), so the table can be kept in the order it is seen on the face. The
 * buttons, title and captions go in before the keys, and that count fixes where the first key
 * lands.
 */
#include "skin/layouts/virtual_keyboard_layout.h"

#include <algorithm>
#include <array>

#include "skin/layouts/element_builders.h"

namespace zd30::skin {
namespace {

// One key of the table. The table's size is kVirtualKeyboardKeys.count: more initialisers fail to
// compile, while fewer would leave trailing entries with a null caption and code 0, which the sort
// would move to the front.
struct VirtualKey {
    const wchar_t* caption;
    // Edges in the face's coordinates, right and bottom included as edges. KP+ and KPEnter reach
    // down through two rows (bottom 211 and 285), and KP0 spans two columns (756 to 828).
    int left, top, right, bottom;
    int code;  // KeyCode
};

// The picture row by row, as it is laid out on the face.
// clang-format off
constexpr std::array<VirtualKey, kVirtualKeyboardKeys.count> kVirtualKeys{{
    // Function row, y 65-98.
    {L"Esc", 30, 65, 63, 98, 1},        {L"F1", 106, 65, 139, 98, 2},
    {L"F2", 144, 65, 177, 98, 3},       {L"F3", 182, 65, 215, 98, 4},
    {L"F4", 220, 65, 253, 98, 5},       {L"F5", 279, 65, 312, 98, 6},
    {L"F6", 317, 65, 350, 98, 7},       {L"F7", 355, 65, 388, 98, 8},
    {L"F8", 393, 65, 426, 98, 9},       {L"F9", 451, 65, 484, 98, 10},
    {L"F10", 489, 65, 522, 98, 11},     {L"F11", 527, 65, 560, 98, 12},
    {L"F12", 565, 65, 598, 98, 13},     {L"PrtScreen", 622, 65, 656, 98, 78},
    {L"ScrollLock", 660, 65, 694, 98, 79}, {L"Pause", 698, 65, 732, 98, 80},
    // Number row, y 103-136.
    {L"~", 30, 103, 63, 136, 14},       {L"1", 68, 103, 101, 136, 15},
    {L"2", 106, 103, 139, 136, 16},     {L"3", 144, 103, 177, 136, 17},
    {L"4", 183, 103, 216, 136, 18},     {L"5", 221, 103, 254, 136, 19},
    {L"6", 259, 103, 292, 136, 20},     {L"7", 297, 103, 330, 136, 21},
    {L"8", 335, 103, 368, 136, 22},     {L"9", 373, 103, 406, 136, 23},
    {L"0", 412, 103, 445, 136, 24},     {L"-", 450, 103, 483, 136, 25},
    {L"+", 488, 103, 521, 136, 26},     {L"BackSpace", 525, 103, 598, 136, 27},
    {L"Insert", 622, 103, 656, 136, 81}, {L"Home", 660, 103, 694, 136, 82},
    {L"PgUp", 698, 103, 732, 136, 83},  {L"NumLock", 756, 103, 790, 136, 91},
    {L"KP/", 794, 103, 828, 136, 92},   {L"KP*", 832, 103, 866, 136, 93},
    {L"KP-", 870, 103, 904, 136, 105},
    // Upper letter row, y 141-174.
    {L"Tab", 30, 141, 84, 174, 28},     {L"Q", 89, 141, 122, 174, 29},
    {L"W", 127, 141, 160, 174, 30},     {L"E", 165, 141, 198, 174, 31},
    {L"R", 203, 141, 236, 174, 32},     {L"T", 242, 141, 275, 174, 33},
    {L"Y", 280, 141, 313, 174, 34},     {L"U", 318, 141, 351, 174, 35},
    {L"I", 356, 141, 389, 174, 36},     {L"O", 394, 141, 427, 174, 37},
    {L"P", 432, 141, 465, 174, 38},     {L"[", 470, 141, 503, 174, 39},
    {L"]", 508, 141, 541, 174, 40},     {L"\\", 546, 141, 598, 174, 41},
    {L"Delete", 622, 141, 656, 174, 84}, {L"End", 660, 141, 694, 174, 85},
    {L"PgDown", 698, 141, 732, 174, 86}, {L"KP7", 756, 141, 790, 174, 94},
    {L"KP8", 794, 141, 828, 174, 95},   {L"KP9", 832, 141, 866, 174, 96},
    {L"KP+", 870, 141, 904, 211, 106},
    // Home row, y 178-211.
    {L"Caps Lock", 30, 179, 93, 211, 42}, {L"A", 97, 178, 130, 211, 43},
    {L"S", 135, 178, 168, 211, 44},     {L"D", 173, 178, 207, 211, 45},
    {L"F", 212, 178, 245, 211, 46},     {L"G", 250, 178, 283, 211, 47},
    {L"H", 288, 178, 321, 211, 48},     {L"J", 326, 178, 359, 211, 49},
    {L"K", 364, 178, 397, 211, 50},     {L"L", 402, 178, 435, 211, 51},
    {L";", 440, 178, 474, 211, 52},     {L"'", 478, 178, 512, 211, 53},
    {L"Enter", 516, 178, 598, 211, 54}, {L"KP4", 756, 178, 790, 211, 97},
    {L"KP5", 794, 178, 828, 211, 98},   {L"KP6", 832, 178, 866, 211, 99},
    // Lower letter row, y 215-248.
    {L"Shift", 30, 215, 115, 248, 55},  {L"Z", 120, 215, 153, 248, 56},
    {L"X", 158, 215, 191, 248, 57},     {L"C", 196, 215, 230, 248, 58},
    {L"V", 234, 215, 268, 248, 59},     {L"B", 272, 215, 306, 248, 60},
    {L"N", 310, 215, 344, 248, 61},     {L"M", 348, 215, 382, 248, 62},
    {L"<", 386, 215, 420, 248, 63},     {L">", 425, 215, 459, 248, 64},
    {L"?", 463, 215, 497, 248, 65},     {L"Shift", 502, 215, 598, 248, 66},
    {L"Up", 660, 215, 694, 248, 87},    {L"KP1", 756, 215, 790, 248, 100},
    {L"KP2", 794, 215, 828, 248, 101},  {L"KP3", 832, 215, 866, 248, 102},
    {L"KPEnter", 870, 215, 904, 285, 107},
    // Bottom row, y 252-285.
    {L"Ctrl", 30, 252, 75, 285, 67},    {L"Win", 80, 252, 125, 285, 68},
    {L"Alt", 130, 252, 175, 285, 69},   {L"Space", 180, 252, 398, 285, 70},
    {L"Alt", 403, 252, 448, 285, 71},   {L"Win", 453, 252, 498, 285, 72},
    {L"Menu", 503, 252, 548, 285, 73},  {L"Ctrl", 553, 252, 598, 285, 74},
    {L"Left", 622, 252, 656, 285, 88},  {L"Down", 660, 252, 694, 285, 89},
    {L"Right", 698, 252, 732, 285, 90}, {L"KP0", 756, 252, 828, 285, 103},
    {L"KP.", 832, 252, 866, 285, 104},
}};
// clang-format on

constexpr int32_t kTitleFontSize = 17;

}  // namespace

ElementArray virtual_keyboard_elements() {
    ElementArray elements = empty_elements(kVirtualKeyboardElements);
    // Starting at 1 leaves slot 0 empty. Five elements are put before the keys, so if the filler
    // places one per slot, the first key lands in slot 6, kVirtualKeyboardFirstKeySlot. Adding or
    // removing a put above shifts every key slot and breaks that constant.
    ElementFiller fill(elements, 1);
    fill.put(make_button(kVirtualKeyboardOk, {570, 304, 652, 338}));
    fill.put(make_button(kVirtualKeyboardCancel, {667, 304, 752, 338}));
    SkinElement title =
        make_label(kVirtualKeyboardTitle, {400, 17, 540, 37}, L"虚拟键盘", L"Virtual Keyboard");
    // Set on the label before it is put. The buttons and captions keep the builders' font.
    title.font_size = kTitleFontSize;
    fill.put(title);
    // The caption labels reuse the button ids, and their rectangles start 8 pixels below the
    // buttons' tops (312 against 304).
    fill.put(make_label(kVirtualKeyboardOk, {570, 312, 652, 338}, L"确定", L"OK"));
    fill.put(make_label(kVirtualKeyboardCancel, {667, 312, 752, 338}, L"取消", L"Cancel"));

    // The constexpr table cannot be sorted in place, so a copy is sorted. std::sort is not stable:
    // keys with equal codes would come out in an unspecified order.
    std::array<VirtualKey, kVirtualKeyboardKeys.count> by_code = kVirtualKeys;
    std::sort(by_code.begin(), by_code.end(),
              [](const VirtualKey& a, const VirtualKey& b) { return a.code < b.code; });
    // Index n walks the sorted copy, so the smallest code (Esc, 1) gets kVirtualKeyboardKeys.at(0)
    // and the gap after code 74 closes up: code 78 (PrtScreen) is key 74.
    for (int n = 0; n < kVirtualKeyboardKeys.count; ++n) {
        const VirtualKey& key = by_code[static_cast<size_t>(n)];
        // The key's code is handed over alongside its rectangle and caption, so each key element
        // carries its KeyCode.
        fill.put(make_key(kVirtualKeyboardKeys.at(n), {key.left, key.top, key.right, key.bottom},
                          key.code, key.caption));
    }
    return elements;
}

}  // namespace zd30::skin
