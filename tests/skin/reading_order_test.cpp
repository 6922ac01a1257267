#include "skin/reading_order.h"

#include <gtest/gtest.h>

namespace zd30::skin {
namespace {

// Two rows of keys whose tops differ by a pixel, a tall key spanning both
// rows (a keypad "+"), a radio column left of them and a button above.
const std::vector<FocusItem> kItems{
    {{100, 40, 30, 20}, 1},  // 0  key row 1
    {{140, 40, 30, 20}, 1},  // 1  key row 1
    {{180, 40, 20, 45}, 1},  // 2  tall key, row 1
    {{100, 66, 30, 20}, 1},  // 3  key row 2, one pixel lower than 4
    {{140, 65, 30, 20}, 1},  // 4  key row 2
    {{10, 50, 20, 10}, 2},   // 5  radio
    {{10, 70, 20, 10}, 2},   // 6  radio
    {{150, 5, 40, 20}, 0},   // 7  button
    {{10, 5, 40, 20}, 0},    // 8  button
};

TEST(ReadingOrderTest, RowsLeftToRightAndGroupsTogether) {
    // The buttons' row first; then the radio column, which begins left of
    // the keys, whole; then the keys row by row.
    EXPECT_EQ(reading_order(kItems), (std::vector<int>{8, 7, 5, 6, 0, 1, 2, 3, 4}));
}

TEST(ReadingOrderTest, ArrowsMoveInsideTheGroup) {
    struct Case {
        int from;
        ArrowKey arrow;
        int to;
    };
    const Case cases[] = {
        {0, ArrowKey::kRight, 1}, {1, ArrowKey::kRight, 2},  {2, ArrowKey::kRight, -1},
        {1, ArrowKey::kLeft, 0},  {0, ArrowKey::kLeft, -1},  {1, ArrowKey::kDown, 4},
        {2, ArrowKey::kDown, 4},  {3, ArrowKey::kUp, 0},     {3, ArrowKey::kDown, -1},
        {5, ArrowKey::kDown, 6},  {6, ArrowKey::kDown, -1},  {5, ArrowKey::kRight, 6},
        {6, ArrowKey::kLeft, 5},  {7, ArrowKey::kRight, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(arrow_target(kItems, c.from, c.arrow), c.to)
            << "from " << c.from << " arrow " << static_cast<int>(c.arrow);
    }
}

TEST(ReadingOrderTest, UpAndDownStepAlongAGroupOfOneRow) {
    const std::vector<FocusItem> tabs{{{0, 0, 10, 10}, 3}, {{10, 0, 10, 10}, 3}};
    EXPECT_EQ(arrow_target(tabs, 0, ArrowKey::kDown), 1);
    EXPECT_EQ(arrow_target(tabs, 1, ArrowKey::kUp), 0);
    EXPECT_EQ(arrow_target(tabs, 1, ArrowKey::kDown), -1);
}

}  // namespace
}  // namespace zd30::skin
