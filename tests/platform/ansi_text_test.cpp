/*
 * Checks decode_ansi_text, which turns a byte buffer into a zero-terminated wide string using the
 * locale's code set, stopping at the first zero byte.
 */
#include "platform/encoding/ansi_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// The output is prefilled with '#' so that any slot the decoder leaves unwritten shows up in the
// comparison.
std::wstring decode(const std::string& bytes, std::size_t out_chars = 62) {
    std::wstring out(out_chars, L'#');
    zd30::encoding::decode_ansi_text(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                     bytes.size(), out.data(), out_chars);
    return out;
}

TEST(AnsiText, ConvertsWithTheLocaleCodeSetAndFallsBackPerByte) {
    // Copied because the pointer setlocale returns may be overwritten by later calls; a failed
    // setlocale leaves the locale unchanged, so the skip needs no restore.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    EXPECT_EQ(decode("V1 \xC3\xA9t\xC3\xA9").c_str(), std::wstring(L"V1 \u00E9t\u00E9"));
    // The literal is split so that "b" is not read as part of the \xFF escape.
    EXPECT_EQ(decode("a\xFF"
                     "b")
                  .c_str(),
              std::wstring(L"a\u00FF"
                           L"b"))
        << "an invalid byte is taken as Latin-1";
    EXPECT_EQ(decode("ab\xC3").c_str(), std::wstring(L"ab\u00C3"))
        << "so is each byte of a sequence cut short at the end";
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(decode("\xE9t\xE9").c_str(), std::wstring(L"\u00E9t\u00E9"));
    std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(AnsiText, StopsAtTheFirstZeroZeroFillsAndAlwaysTerminates) {
    // The length argument keeps the bytes after the embedded zero in the string.
    const std::wstring padded = decode(std::string("abc\0def", 7));
    EXPECT_EQ(padded.c_str(), std::wstring(L"abc"));
    EXPECT_EQ(padded.find_first_not_of(L'\0', 3), std::wstring::npos) << "the rest is zero-filled";
    // With 62 bytes into 62 slots, the last slot holds the terminator, leaving 61 characters.
    const std::wstring full = decode(std::string(62, 'Q'));
    EXPECT_EQ(full.c_str(), std::wstring(61, L'Q'));
    EXPECT_EQ(decode("xyz", 1), std::wstring(1, L'\0'));
}

}  // namespace
