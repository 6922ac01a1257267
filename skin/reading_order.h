#pragma once
// The order the Tab key walks a window's elements in, and where an arrow key
// moves inside a group. Reading order is top to bottom, then left to right:
// items whose tops lie above the middle of a row's first item share that
// row. The members of a group stay together, placed where the box around
// them stands, and are read row by row themselves. Plain C++.

#include <vector>

#include "skin/skin_geometry.h"

namespace zd30::skin {

// Something the focus can rest on: `box` in any one coordinate system,
// `group` as in ElementTraits (kNoGroup: alone).
struct FocusItem {
    Box box;
    int group = 0;
};

enum class ArrowKey { kLeft, kRight, kUp, kDown };

// Positions into `items` in reading order.
std::vector<int> reading_order(const std::vector<FocusItem>& items);

// Where `arrow` moves from item `current` inside its group: left and right
// to the neighbour in the same row, up and down to the member of the row
// above or below nearest in the horizontal. In a group of one column, left
// and right step to the previous and next member; in a group of one row, up
// and down do. -1 when there is nowhere to go (an item without a group, the
// edge of the group).
int arrow_target(const std::vector<FocusItem>& items, int current, ArrowKey arrow);

}  // namespace zd30::skin
