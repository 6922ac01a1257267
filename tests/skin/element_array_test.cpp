/*
 * Checks the element table helpers: the defaults every new element gets, caption lookup by
 * language, and search and check by id.
 */
#include <gtest/gtest.h>

#include "skin/element_array.h"

namespace zd30::skin {
namespace {

TEST(ElementArray, CreatedWithDefaults) {
    const ElementArray a = make_element_array(106);
    ASSERT_EQ(a.size(), 106u);
    const SkinElement& e = a[105];
    EXPECT_EQ(e.id, -1);
    EXPECT_EQ(e.captions, (CaptionMap{{"en", L"Unused"}}));
    EXPECT_EQ(e.rect.left, -1);
    EXPECT_EQ(e.rect.bottom, -1);
    EXPECT_EQ(e.text_colour, 0xC8C8C8);
    EXPECT_TRUE(e.text_visible);
    EXPECT_FALSE(e.checked || e.label || e.hover || e.text_on_element);
    EXPECT_EQ(e.text_format, 1);
    EXPECT_EQ(e.font_size, 13);
}

// Looking up a language with no entry returns an empty caption and also inserts that empty entry,
// as the count check shows.
TEST(ElementArray, CaptionLookupCreatesMissingEntriesEmpty) {
    SkinElement e;
    e.captions = {{"zh-CN", L"保存配置"}, {"en-US", L"Save"}};
    EXPECT_EQ(caption_of(e, "en-US"), L"Save");
    EXPECT_EQ(caption_of(e, "zh-CN"), L"保存配置");
    EXPECT_EQ(caption_of(e, "fr-FR"), L"");
    EXPECT_EQ(e.captions.count("fr-FR"), 1u);
    EXPECT_EQ(tip_of(e, "en-US"), L"");
    EXPECT_EQ(tip_of(e, "en"), L"Unused");
}

// Ids 1 and 3 are duplicates, so only index 1 is found and checked. An unknown id returns false
// and leaves the table alone.
TEST(ElementArray, FindAndCheckUseTheFirstMatch) {
    ElementArray a = make_element_array(4);
    a[1].id = 7;
    a[3].id = 7;
    EXPECT_EQ(find_element(a, 7), 1);
    EXPECT_EQ(find_element(a, 8), -1);
    EXPECT_TRUE(set_checked(a, 7, true));
    EXPECT_TRUE(a[1].checked);
    EXPECT_FALSE(a[3].checked);
    EXPECT_FALSE(set_checked(a, 8, true));  // unknown id: nothing changes, no crash
}

}  // namespace
}  // namespace zd30::skin
