/*
 * Checks three pieces of the skin's window support: the conversion of pipe-separated file filters
 * to Qt's form, the clamping of the font table's pixel sizes, and scripted services that record
 * each request and answer from queues.
 */
#include <gtest/gtest.h>

#include "skin/font_table.h"
#include "skin/qt_window_services.h"
#include "skin/scripted_window_services.h"

namespace zd30::skin {
namespace {

TEST(FileFilter, ConvertsToQtForm) {
    const struct {
        std::wstring in;
        QString out;
    } cases[] = {
        {L"pro(*.pro)|*.pro|All Files(*.*)|*.*||", "pro(*.pro);;All Files(*.*)"},
        {L"bin(*.bin)|*.bin", "bin(*.bin)"},
        {L"Profiles|*.pro||", "Profiles (*.pro)"},
        {L"", ""},
    };
    // Each "name|pattern" pair becomes one Qt entry and the trailing "||" adds nothing; a name
    // without a parenthesised pattern, as in the third case, gains " (*.pro)".
    for (const auto& c : cases) EXPECT_EQ(qt_file_filter(c.in), c.out);
}

TEST(FontTable, FontIHasPixelSizeIAndStaysInTheTable) {
    const FontTable fonts;
    EXPECT_EQ(fonts.font(13).pixelSize(), 13);
    EXPECT_EQ(fonts.font(49).pixelSize(), 49);
    // A size past the end of the table gives the last font, of size 49.
    EXPECT_EQ(fonts.font(52).pixelSize(), 49);
    EXPECT_EQ(fonts.font(-3).pixelSize(), fonts.font(0).pixelSize());
}

TEST(ScriptedWindowServices, RecordsRequestsAndAnswersInOrder) {
    ScriptedWindowServices s;
    s.message_answers = {kAnswerYes};
    EXPECT_EQ(s.message_box(nullptr, L"Save?", L"93TK(S)", MessageButtons::kYesNo,
                            MessageIcon::kQuestion),
              kAnswerYes);
    EXPECT_EQ(s.message_box(nullptr, L"Again?", L"93TK(S)", MessageButtons::kYesNo,
                            MessageIcon::kQuestion),
              kAnswerNo);  // queue empty: the neutral answer
    ASSERT_EQ(s.messages.size(), 2u);
    EXPECT_EQ(s.messages[0].text, L"Save?");
    s.file_names = {std::wstring(L"/tmp/a.pro")};
    EXPECT_EQ(s.save_file_name(nullptr, {L"pro(*.pro)|*.pro||", L"pro"}), L"/tmp/a.pro");
    EXPECT_FALSE(s.open_file_name(nullptr, {}).has_value());
}

}  // namespace
}  // namespace zd30::skin
