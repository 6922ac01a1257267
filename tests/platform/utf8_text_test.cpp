// Wide text to UTF-8 and back, as the command-line tool prints it and the
// socket directory's .path files hold it.
#include <gtest/gtest.h>

#include "platform/encoding/unicode_codecs.h"

namespace zd30::encoding {
namespace {

TEST(Utf8Text, NonAsciiTextSurvivesTheRoundTrip) {
    const std::wstring text = L"key \u00C4 \u20AC \U0001F600";
    const std::string bytes = to_utf8(text);
    EXPECT_EQ(bytes, "key \xC3\x84 \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(from_utf8(bytes), text);
}

TEST(Utf8Text, WhatIsNoUnicodeBecomesAQuestionMark) {
    EXPECT_EQ(to_utf8(std::wstring{L'a', static_cast<wchar_t>(0xD800), L'b'}), "a?b");
    EXPECT_EQ(to_utf8(std::wstring{static_cast<wchar_t>(0x110000)}), "?");
    EXPECT_EQ(from_utf8("a\xFF"
                        "b"),
              L"a?b");
    EXPECT_EQ(from_utf8("ab\xE2\x82"), L"ab?") << "a sequence cut short at the end";
}

}  // namespace
}  // namespace zd30::encoding
