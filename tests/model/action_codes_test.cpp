/*
 * Checks the action code tables against the default kind of each code, the captions in two
 * locales, and which function codes each device type offers. codes_of turns a kind's table into a
 * set, so whole tables can be compared with runs built by range, and order does not matter. The
 * tables are read through action_codes, searched one entry at a time with find_action_code, and
 * filtered per device type by offered_on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/action_codes.h"
#include "model/default_keymap.h"

namespace zd30::model {
namespace {

// Collects the codes in one kind's table; a kind with no table gives an empty set.
std::set<int> codes_of(int kind) {
    std::set<int> codes;
    for (const ActionCode& entry : action_codes(kind)) codes.insert(entry.code);
    return codes;
}

// Both ends are included, so range(75, 77) holds 75, 76 and 77.
std::set<int> range(int first, int last) {
    std::set<int> codes;
    for (int code = first; code <= last; ++code) codes.insert(code);
    return codes;
}

TEST(ActionCodes, EachKindHoldsItsCodes) {
    EXPECT_EQ(codes_of(5), range(108, 125));
    std::set<int> mouse = range(126, 134);
    // The mouse table has four codes beyond its run 126..134; 157, 158 and 173 fall inside the
    // function run 135..181.
    mouse.insert({157, 158, 173, 199});
    EXPECT_EQ(codes_of(6), mouse);
    std::set<int> function = range(135, 181);
    // These codes are not in the function table: 157, 158 and 173 belong to the mouse table, and
    // the rest appear in none of the four tables.
    for (int never :
         {140, 141, 147, 151, 154, 157, 158, 160, 161, 162, 163, 164, 165, 173, 177, 178, 179}) {
        function.erase(never);
    }
    EXPECT_EQ(codes_of(7), function);
    EXPECT_EQ(codes_of(8), range(75, 77));
    // The kinds tried here that lie below, between or above 5..8 have no table.
    EXPECT_TRUE(action_codes(0).empty());
    EXPECT_TRUE(action_codes(4).empty());
    EXPECT_TRUE(action_codes(9).empty());
}

// A code's table is its default kind, except the double click, which lies
// outside every range.
TEST(ActionCodes, TableAgreesWithTheDefaultKind) {
    for (int kind = 5; kind <= 8; ++kind) {
        for (const ActionCode& entry : action_codes(kind)) {
            if (entry.code == 199) continue;
            EXPECT_EQ(default_kind(entry.code), kind) << "code " << entry.code;
        }
    }
    EXPECT_EQ(default_kind(199), 1);
}

TEST(ActionCodes, CaptionsInBothLanguages) {
    struct Case {
        int kind, code;
        const wchar_t* english;
        const wchar_t* chinese;
    };
    const Case cases[] = {
        {.kind = 5, .code = 108, .english = L"Next Track", .chinese = L"下一首"},
        {.kind = 5, .code = 123, .english = L"WWW Stop", .chinese = L"停止"},
        {.kind = 5, .code = 125, .english = L"WWW Favorites", .chinese = L"收藏夹"},
        {.kind = 6, .code = 157, .english = L"Uint Pixel", .chinese = L"单元像素"},
        {.kind = 6, .code = 199, .english = L"Left Double Click", .chinese = L"左键双击"},
        {.kind = 7, .code = 144, .english = L"Lighteness-", .chinese = L"亮度-"},
        {.kind = 7, .code = 152, .english = L"Caps/Ctrl Exchange", .chinese = L"Caps/Ctrl切换"},
        {.kind = 7,
         .code = 156,
         .english = L"Right FN key,Key's 3 level must be set to RFN",
         .chinese = L"右FN键,按键的3个层须同时设置"},
        {.kind = 7,
         .code = 166,
         .english = L"Left FN key,Key's 3 level must be set to LFN",
         .chinese = L"左FN键,按键的3个层须同时设置"},
        {.kind = 7, .code = 176, .english = L"Query power of battery", .chinese = L"查询电池电量"},
        {.kind = 8, .code = 75, .english = L"WakeUp", .chinese = L"唤醒"},
    };
    // Each case is looked up in its own kind's table and compared under the locale names "en-US"
    // and "zh-CN". The ASSERT ends the test at a missing entry, before it is dereferenced.
    for (const Case& c : cases) {
        const ActionCode* entry = find_action_code(c.kind, c.code);
        ASSERT_NE(entry, nullptr) << c.code;
        EXPECT_EQ(caption(*entry, "en-US"), c.english);
        EXPECT_EQ(caption(*entry, "zh-CN"), c.chinese);
    }
}

// 157 is a mouse code that lies in the function range; 126 a mouse code.
TEST(ActionCodes, CodeIsFoundOnlyInTheTableOfItsKind) {
    EXPECT_NE(find_action_code(6, 157), nullptr);
    EXPECT_EQ(find_action_code(7, 157), nullptr);
    EXPECT_EQ(find_action_code(5, 126), nullptr);
}

TEST(ActionCodes, FunctionCodesOfferedByVariant) {
    const std::set<int> lighting{135, 136, 137, 138, 139, 142, 143, 146, 148};
    const std::set<int> wireless{167, 168, 169, 170, 171, 172, 176, 180, 181};
    // Each pair is a device type and the variant whose offer it must match; types 0 and 9 behave
    // as variant 1.
    const std::pair<int, int> types[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 1}};
    for (const auto& [type, variant] : types) {
        for (const ActionCode& entry : action_codes(7)) {
            // Codes in neither set are offered on every type. Lighting codes are offered only on
            // variants 1 and 4, and wireless codes only on variants 1 and 2. For example, code 176
            // is offered on type 2 but not on type 4, and variant 3 gets neither group.
            bool expected = true;
            if (lighting.count(entry.code)) expected = variant == 1 || variant == 4;
            if (wireless.count(entry.code)) expected = variant == 1 || variant == 2;
            EXPECT_EQ(offered_on(entry, type), expected)
                << "type " << type << " code " << entry.code;
        }
    }
}

}  // namespace
}  // namespace zd30::model
