/*
 * Computes the Tab order of focusable items and the arrow-key moves inside a group. `rows_of` is
 * the shared step: it sorts positions by top and left, cuts them into rows and orders each row by
 * left edge. `reading_order` first merges each group into one block whose box surrounds its
 * members, orders the blocks this way, then expands each block into its own members in their row
 * order. `arrow_target` rebuilds the rows of a single group and navigates by row and column within
 * them.
 */
#include "skin/reading_order.h"

#include <algorithm>
#include <map>

namespace zd30::skin {
namespace {

using Rows = std::vector<std::vector<int>>;

// `members` (positions into `boxes`) cut into rows, each left to right.
Rows rows_of(const std::vector<Box>& boxes, std::vector<int> members) {
    // Sorting by top first makes a row's first item its highest one. The stable sort keeps input
    // order among boxes with the same top and left.
    std::stable_sort(members.begin(), members.end(), [&](int a, int b) {
        const Box& x = boxes[static_cast<std::size_t>(a)];
        const Box& y = boxes[static_cast<std::size_t>(b)];
        return x.y != y.y ? x.y < y.y : x.x < y.x;
    });
    Rows rows;
    int middle = 0;
    for (const int m : members) {
        const Box& b = boxes[static_cast<std::size_t>(m)];
        // A new row starts when an item's top reaches the middle of the current row's first item.
        // For a first item at y 10 with height 20 the middle is 20: an item at y 19 joins the row,
        // one at y 20 starts the next. The initial 0 is never compared, since an empty row list
        // always opens a row.
        if (rows.empty() || b.y >= middle) {
            rows.emplace_back();
            middle = b.y + b.height / 2;
        }
        rows.back().push_back(m);
    }
    for (auto& row : rows) {
        // Needed because a row's later members can lie further left than earlier ones: they were
        // sorted by top first.
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) {
            return boxes[static_cast<std::size_t>(a)].x < boxes[static_cast<std::size_t>(b)].x;
        });
    }
    return rows;
}

std::vector<int> flatten(const Rows& rows) {
    std::vector<int> order;
    for (const auto& row : rows) order.insert(order.end(), row.begin(), row.end());
    return order;
}

// The smallest box containing both, computed from the far edges: boxes {0,0,10,10} and
// {20,5,10,10} give {0,0,30,15}.
Box around(const Box& a, const Box& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

std::vector<int> group_members(const std::vector<FocusItem>& items, int group) {
    std::vector<int> members;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[static_cast<std::size_t>(i)].group == group) members.push_back(i);
    }
    return members;
}

std::vector<Box> boxes_of(const std::vector<FocusItem>& items) {
    std::vector<Box> boxes;
    for (const FocusItem& item : items) boxes.push_back(item.box);
    return boxes;
}

int centre_x(const Box& b) { return b.x + b.width / 2; }

}  // namespace

std::vector<int> reading_order(const std::vector<FocusItem>& items) {
    // Blocks: every item without a group alone, every group as one.
    std::vector<Box> block_boxes;
    std::vector<std::vector<int>> block_members;
    std::map<int, std::size_t> block_of_group;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const FocusItem& item = items[static_cast<std::size_t>(i)];
        const auto known = block_of_group.find(item.group);
        // Group 0 means alone, so such items never merge even though the map could hold key 0.
        if (item.group != 0 && known != block_of_group.end()) {
            block_boxes[known->second] = around(block_boxes[known->second], item.box);
            block_members[known->second].push_back(i);
            continue;
        }
        // A group's block is created at its first member, and its index is recorded so later
        // members widen that block's box.
        if (item.group != 0) block_of_group[item.group] = block_boxes.size();
        block_boxes.push_back(item.box);
        block_members.push_back({i});
    }
    std::vector<int> blocks(block_boxes.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) blocks[b] = static_cast<int>(b);
    const std::vector<Box> boxes = boxes_of(items);
    std::vector<int> order;
    // Blocks are ordered by their surrounding boxes, then each block contributes its members in
    // their own reading order. A lone item is a block of one, and empty input gives an empty
    // order.
    for (const int block : flatten(rows_of(block_boxes, blocks))) {
        const auto inner = flatten(rows_of(boxes, block_members[static_cast<std::size_t>(block)]));
        order.insert(order.end(), inner.begin(), inner.end());
    }
    return order;
}

int arrow_target(const std::vector<FocusItem>& items, int current, ArrowKey arrow) {
    // `current` must be a valid position into `items`; it is not checked.
    const int group = items[static_cast<std::size_t>(current)].group;
    if (group == 0) return -1;
    const std::vector<Box> boxes = boxes_of(items);
    const Rows rows = rows_of(boxes, group_members(items, group));
    const std::vector<int> order = flatten(rows);
    const bool one_row = rows.size() == 1;
    const bool one_column = std::all_of(
        rows.begin(), rows.end(), [](const std::vector<int>& row) { return row.size() == 1; });
    const bool horizontal = arrow == ArrowKey::kLeft || arrow == ArrowKey::kRight;
    const bool forward = arrow == ArrowKey::kRight || arrow == ArrowKey::kDown;
    std::size_t row = 0;
    std::size_t column = 0;
    // Finds the row and column of `current`. It is always present, since `current` belongs to the
    // group whose rows were built.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto found = std::find(rows[r].begin(), rows[r].end(), current);
        if (found != rows[r].end()) {
            row = r;
            column = static_cast<std::size_t>(found - rows[r].begin());
        }
    }
    // In a single column, left and right walk the reading order; in a single row, up and down do.
    // A group of one item is both, so every arrow gives -1 there.
    if ((horizontal && one_column) || (!horizontal && one_row)) {
        const auto at = std::find(order.begin(), order.end(), current) - order.begin();
        const auto next = forward ? at + 1 : at - 1;
        return next < 0 || next >= static_cast<long>(order.size())
                   ? -1
                   : order[static_cast<std::size_t>(next)];
    }
    if (horizontal) {
        const auto& members = rows[row];
        if (forward) return column + 1 < members.size() ? members[column + 1] : -1;
        return column > 0 ? members[column - 1] : -1;
    }
    // There is no wrapping: the first row has nothing above and the last has nothing below.
    if ((forward && row + 1 >= rows.size()) || (!forward && row == 0)) return -1;
    const auto& target = rows[forward ? row + 1 : row - 1];
    const int x = centre_x(boxes[static_cast<std::size_t>(current)]);
    // Picks the member whose horizontal centre is nearest the current one. On a tie min_element
    // keeps the first, which is the leftmost of the tied members.
    return *std::min_element(target.begin(), target.end(), [&](int a, int b) {
        return std::abs(centre_x(boxes[static_cast<std::size_t>(a)]) - x) <
               std::abs(centre_x(boxes[static_cast<std::size_t>(b)]) - x);
    });
}

}  // namespace zd30::skin
