/*
 * Tests the text conversions in zd30::encoding. It covers UTF-8 decoding and validation with
 * invalid sequences replaced by '?', decoding UTF-8 into UTF-16 inside the same buffer, and the
 * joining of UTF-16 surrogates. It also covers name lookup in the charset table and
 * encode_text/decode_text through a Charset found by that lookup. Each converter reports, by
 * return value or flag, whether any unit had to be replaced, and the tests check that report as
 * well as the output.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/encoding/charset_table.h"
#include "platform/encoding/text_codec.h"
#include "platform/encoding/unicode_codecs.h"

namespace zd30::encoding {
namespace {

// Each case is checked three ways: decode_utf8's return value, its output, and is_valid_utf8,
// which must agree about validity. The expected texts show one '?' per offending byte for the
// overlong, surrogate and out-of-range forms, but a single '?' for a lead byte whose sequence is
// cut short.
TEST(Utf8, InvalidSequencesBecomeQuestionMarks) {
    const struct {
        std::string bytes;
        std::wstring text;  // decoded
        bool valid;         // no sequence had to become "?"
    } cases[] = {
        {.bytes = "abc", .text = L"abc", .valid = true},
        {.bytes = "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
         .text = std::wstring(L"\u00e9\u4e2d") + static_cast<wchar_t>(0x1F600),
         .valid = true},
        {.bytes = "\xC0\xAF", .text = L"??", .valid = false},            // overlong
        {.bytes = "\xED\xA0\x80", .text = L"???", .valid = false},       // surrogate
        {.bytes = "\xF4\x90\x80\x80", .text = L"????", .valid = false},  // above U+10FFFF
        {.bytes = "\xE4\xB8", .text = L"?", .valid = false},             // truncated at the end
        {.bytes = "\xE4\xB8x", .text = L"?x", .valid = false},           // truncated in the middle
        {.bytes = "\x80x", .text = L"?x", .valid = false},  // a continuation byte alone
    };
    for (const auto& c : cases) {
        std::wstring out;
        EXPECT_EQ(decode_utf8(c.bytes, out), c.valid) << c.bytes;
        EXPECT_EQ(out, c.text) << c.bytes;
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.bytes;
    }
}

// Decoding in place must give what decoding from a separate copy gives, even
// with the bytes as close behind the output as allowed and every kind of
// sequence (ASCII runs for the wide paths, 2-4 byte forms, invalid and
// truncated ones) in the mix.
TEST(Utf8, DecodingInPlaceMatchesDecodingACopy) {
    // Forty rounds alternate ASCII runs of 0 to 18 letters with a fixed mix of valid multibyte,
    // invalid and truncated sequences. Because the runs vary in length, the later sequences fall
    // at varied offsets.
    std::string bytes;
    for (int round = 0; round < 40; ++round) {
        bytes += std::string(static_cast<std::size_t>(round % 19), 'a' + round % 26);
        bytes += "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xFF\xC0\xAF\xE4\xB8x";
    }
    bytes += "\xF0\x9F\x98";  // truncated at the very end
    std::u16string expected;
    // The reference result comes from the ordinary decoder working on a separate string.
    const bool expected_clean = decode_utf8_to_utf16(bytes, expected);

    // The input is copied to byte offset `offset` of a char16_t buffer and decoded into the front
    // of that same buffer. Using offset + 1 as well shifts the input by one byte relative to
    // char16_t alignment.
    for (const std::size_t offset : {bytes.size(), bytes.size() + 1}) {
        // (offset + size + 1) / 2 units is just enough to hold `offset` bytes of room plus the
        // input, rounded up to whole char16_t units.
        std::u16string buffer((offset + bytes.size() + 1) / 2, u'\0');
        std::memcpy(reinterpret_cast<char*>(buffer.data()) + offset, bytes.data(), bytes.size());
        bool clean = true;
        // The in-place decoder returns the number of units it wrote, and that number trims the
        // buffer to the decoded text.
        buffer.resize(decode_utf8_to_utf16_in_place(buffer.data(), offset, bytes.size(), clean));
        EXPECT_EQ(buffer, expected) << offset;
        EXPECT_EQ(clean, expected_clean);
    }

    // Here the input starts at byte size - 1 but is size + 1 bytes long, so it fills the buffer
    // exactly. Because the start is below the length, the decoder must refuse and return 0 rather
    // than write over input it has not read yet.
    std::u16string too_close(bytes.size(), u'\0');
    bool clean = true;
    EXPECT_EQ(decode_utf8_to_utf16_in_place(too_close.data(), bytes.size() - 1,
                                            bytes.size() - 1 + 2, clean),
              0u);
}

// A high surrogate followed directly by a low one joins into one code point. When something
// separates them, each half becomes '?' and decode_utf16 returns false.
TEST(Utf16, PairsJoinAndLoneSurrogatesBecomeQuestionMarks) {
    std::wstring text;
    EXPECT_TRUE(decode_utf16(u"a\xD83D\xDE00", text));
    EXPECT_EQ(text, std::wstring(L"a") + static_cast<wchar_t>(0x1F600));
    EXPECT_FALSE(decode_utf16(u"\xD83Dx\xDE00", text));
    EXPECT_EQ(text, L"?x?");
}

TEST(Utf16, CodePointsAboveTheBasicPlaneBecomePairs) {
    std::u16string units;
    EXPECT_TRUE(encode_utf16(std::wstring(L"a") + static_cast<wchar_t>(0x1F600), units));
    EXPECT_EQ(units, u"a\xD83D\xDE00");
}

// encode_utf8 still writes output for a unit it cannot encode: it puts '?' in its place and
// signals the loss by returning false.
TEST(Utf8, LoneSurrogateIsWrittenAsQuestionMark) {
    std::string bytes;
    EXPECT_FALSE(encode_utf8(std::wstring(1, static_cast<wchar_t>(0xD800)), bytes));
    EXPECT_EQ(bytes, "?");
}

// Lookup ignores case and maps several aliases to the same code page, and a name that only iconv
// can convert maps to kCodePageIconvOnly. Empty, unknown, suffixed and over-long names give no
// result rather than a partial match.
TEST(CharsetTable, NamesAreFoundWithoutRegardToCase) {
    const struct {
        const char* name;
        int code_page;
    } cases[] = {
        {"UTF-8", kCodePageUtf8},
        {"utf-16", kCodePageUtf16Le},
        {"UCS-2", kCodePageUtf16Le},
        {"utf-16BE", kCodePageUtf16Be},
        {"utf-32", kCodePageUtf32Le},
        {"utf-7", kCodePageUtf7},
        {"US-ASCII", 20127},
        {"iso-8859-1", 28591},
        {"Windows-1252", 1252},
        {"gb2312", 936},
        {"GBK", 936},
        {"gb18030", 54936},
        {"big5", 950},
        {"Shift_JIS", 932},
        {"euc-kr", 51949},
        {"KOI8-R", 20866},
        {"ISO-8859-9", kCodePageIconvOnly},
    };
    for (const auto& c : cases) {
        const auto found = lookup_charset(c.name);
        ASSERT_TRUE(found.has_value()) << c.name;
        EXPECT_EQ(found->code_page, c.code_page) << c.name;
    }
    EXPECT_FALSE(lookup_charset("").has_value());
    EXPECT_FALSE(lookup_charset("no-such-charset").has_value());
    EXPECT_FALSE(lookup_charset("UTF-8//TRANSLIT").has_value());
    EXPECT_FALSE(lookup_charset(std::string(100, 'a')).has_value());
}

// The current locale's charset must name some iconv code set, whatever locale the host uses.
TEST(CharsetTable, LocaleHasACodeSet) { EXPECT_FALSE(locale_charset().iconv_name.empty()); }

// Text encoded into GBK and decoded back must equal the input, and neither call may report loss.
TEST(TextCodec, CodePagesRoundTrip) {
    const Charset gbk = *lookup_charset("gbk");
    std::string bytes;
    CodecResult r = encode_text(L"\u4e2d\u6587", gbk, bytes);
    EXPECT_TRUE(r.ok && !r.lossy);
    EXPECT_EQ(bytes, "\xD6\xD0\xCE\xC4");
    std::wstring text;
    r = decode_text(bytes, gbk, text);
    EXPECT_TRUE(r.ok && !r.lossy);
    EXPECT_EQ(text, L"\u4e2d\u6587");
}

// Loss is not failure. A character outside ISO-8859-1 and a lead byte with nothing after it each
// become '?' and set lossy, while output is still produced.
TEST(TextCodec, WhatACodePageCannotHoldIsReportedAsLoss) {
    const Charset gbk = *lookup_charset("gbk");
    std::string bytes;
    std::wstring text;
    CodecResult r = encode_text(L"a\u0e01b", *lookup_charset("iso-8859-1"), bytes);
    EXPECT_TRUE(r.lossy);
    EXPECT_EQ(bytes, "a?b");
    r = decode_text("a\x81", gbk, text);  // lead byte without its trail
    EXPECT_TRUE(r.lossy);
    EXPECT_EQ(text, L"a?");
}

// UTF-16 and UTF-32 go through the same Charset path. The big-endian name puts the zero byte
// first, and plain utf-32 reads little-endian units.
TEST(TextCodec, Utf16AndUtf32ByName) {
    std::string bytes;
    std::wstring text;
    CodecResult r = encode_text(L"A\u00e9", *lookup_charset("utf-16be"), bytes);
    EXPECT_EQ(bytes, std::string("\0A\0\xE9", 4));
    r = decode_text(std::string("A\0\0\0", 4), *lookup_charset("utf-32"), text);
    EXPECT_EQ(text, L"A");
}

}  // namespace
}  // namespace zd30::encoding
