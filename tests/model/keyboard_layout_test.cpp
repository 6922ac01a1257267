#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "model/keyboard_layout.h"

namespace zd30::model {
namespace {

// First and last key of each picture row, with the row's top and bottom.
struct PictureRow {
    int first_key;
    int last_key;
    int top;
    int bottom;
};

constexpr PictureRow kPictureRows[] = {
    {.first_key = 1, .last_key = 15, .top = 200, .bottom = 247},
    {.first_key = 16, .last_key = 30, .top = 247, .bottom = 291},
    {.first_key = 31, .last_key = 44, .top = 291, .bottom = 335},
    {.first_key = 45, .last_key = 58, .top = 335, .bottom = 379},
    {.first_key = 59, .last_key = 68, .top = 379, .bottom = 423},
};

// Every row starts at the picture's left edge and its keys touch each other,
// so a slipped or mistyped rectangle breaks the chain.
TEST(KeyboardLayout, RowsAreContiguousAndIndexed) {
    const auto layout = keyboard_layout();
    ASSERT_EQ(layout.size(), 68u);
    for (const PictureRow& row : kPictureRows) {
        SCOPED_TRACE(row.first_key);
        int expected_left = 229;
        for (int key = row.first_key; key <= row.last_key; ++key) {
            const KeyLayoutEntry& entry = layout[static_cast<std::size_t>(key - 1)];
            EXPECT_EQ(entry.index, key);
            EXPECT_EQ(entry.element_id, 99 + key);
            EXPECT_EQ(entry.rect.left, expected_left) << "key " << key;
            EXPECT_GT(entry.rect.right, entry.rect.left);
            EXPECT_EQ(entry.rect.top, row.top);
            EXPECT_EQ(entry.rect.bottom, row.bottom);
            expected_left = entry.rect.right;
        }
    }
    EXPECT_EQ(layout[61].rect.right, 664);  // Space is the wide key of the bottom row
    EXPECT_EQ(layout[67].rect.right, 924);
}

TEST(KeyboardLayout, CaptionsAreTheKeyLegends) {
    const std::pair<int, std::wstring> cases[] = {
        {1, L"Esc"},    {13, L"+"},         {14, L"BackSpace"}, {15, L"~"},  {29, L"\\"},
        {30, L"PgUp"},  {31, L"Caps Lock"}, {44, L"PgDown"},    {53, L"<"},  {55, L"?"},
        {56, L"Shift"}, {58, L"End"},       {62, L"Space"},     {64, L"Fn"}, {68, L"Right"},
    };
    for (const auto& [key, caption] : cases) {
        ASSERT_NE(key_layout(key), nullptr);
        EXPECT_EQ(key_layout(key)->caption, caption) << "key " << key;
    }
}

TEST(KeyboardLayout, LayoutOutsideTheKeysIsNotFound) {
    EXPECT_EQ(key_layout(0), nullptr);
    EXPECT_EQ(key_layout(69), nullptr);
    EXPECT_EQ(key_layout(-1), nullptr);
}

TEST(KeyboardLayout, ElementIdsMapToKeyIndexes) {
    EXPECT_EQ(key_index_from_element_id(100), 1);
    EXPECT_EQ(key_index_from_element_id(167), 68);
    EXPECT_EQ(key_index_from_element_id(99), -1);
    EXPECT_EQ(key_index_from_element_id(168), -1);
}

}  // namespace
}  // namespace zd30::model
