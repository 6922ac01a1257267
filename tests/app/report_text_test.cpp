/*
 * Checks report_text and report_key_lines, which build the main window's report. It starts with a
 * header of program name and version, highest and lowest keys and counter. When the given point
 * lands on a key, that key's press count and its three FN layer lines follow. The fixture holds a
 * variant-4 default configuration, the key tables and the variant-4 main window elements. inputs()
 * points at these fields, so a test can change the language or the configuration between calls.
 */
#include <gtest/gtest.h>

#include "app/report_text.h"
#include "model/key_names.h"
#include "skin/layouts/main_window_layout.h"

namespace zd30::app {
namespace {

class ReportTextTest : public ::testing::Test {
protected:
    ReportTextTest() { model::reset_to_defaults(config, 4); }
    ReportInputs inputs() { return {4, &language, &tables, &config, false}; }
    std::string language = "en-US";
    model::KeyTables tables = model::build_key_tables();
    model::Configuration config;
    skin::ElementArray elements = skin::main_window_elements(4);
};

// The point (-1, -1) lies on no key, so only the header comes back, with its values blank.
TEST_F(ReportTextTest, HeaderBeforeAnyCounterReadShowsBlanks) {
    EXPECT_EQ(report_text(elements, inputs(), -1, -1),
              L"93TK(TCLR) Programming Software [Ver 1.1.3]\r\n\r\nHighest:       Lowest:      "
              L"\r\nCounter: ");
    language = "zh-CN";
    EXPECT_EQ(report_text(elements, inputs(), -1, -1),
              L"93TK(TCLR) 编程软件 [版本 1.1.3]\r\n\r\n高频键：      低频键：     \r\n敲击次数：");
    // A language with no texts gives an empty report rather than falling back to English.
    language = "fr-FR";
    EXPECT_EQ(report_text(elements, inputs(), -1, -1), L"");
}

// The counter slots hold key values: 1 is Esc's value, as the next test asserts, and -1 leaves
// Lowest blank.
TEST_F(ReportTextTest, HighestAndLowestKeysByCaption) {
    config.press_counters[model::kCounterHighestKey] = 1;
    config.press_counters[model::kCounterLowestKey] = -1;
    const std::wstring header = report_text(elements, inputs(), -1, -1);
    EXPECT_NE(header.find(L"Highest: Esc  Lowest:      \r\n"), std::wstring::npos) << header;
}

TEST_F(ReportTextTest, HoveredKeyAddsCountAndItsThreeLayers) {
    const skin::SkinElement& esc = elements[skin::kMainFirstKeySlot];
    ASSERT_EQ(esc.value, 1);
    const std::wstring unread = report_text(elements, inputs(), esc.rect.left, esc.rect.top);
    EXPECT_NE(unread.find(L"Counter: \r\n\r\nNoneFN Key："), std::wstring::npos) << unread;
    EXPECT_NE(unread.find(L"\r\nLeftFN Key："), std::wstring::npos);
    EXPECT_NE(unread.find(L"\r\nRightFN Key："), std::wstring::npos);

    // Slot 1 is Esc. Its count of 42 opens the key lines, and the empty assignment written into
    // Program2's left FN layer appears there only because program2 is set, showing the name of
    // kind 0.
    config.press_counters[1] = 42;
    model::KeyAssignment none;  // kind 0 in Program2's left FN layer
    ASSERT_TRUE(model::write_slot(config, 1, model::layer_index(1, model::kFnLeft), none));
    ReportInputs program2 = inputs();
    program2.program2 = true;
    const std::wstring lines = report_key_lines(program2, 1);
    EXPECT_EQ(lines.rfind(L"42\r\n\r\nNoneFN Key：", 0), 0u) << lines;
    EXPECT_NE(lines.find(L"\r\nLeftFN Key：" + std::wstring(model::kind_name(tables, 0, language)) +
                         L" \r\n"),
              std::wstring::npos)
        << lines;
}

}  // namespace
}  // namespace zd30::app
