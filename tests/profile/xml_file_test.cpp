/*
 * Checks XmlDocument's loading and saving of real files end to end. Each test writes its own bytes
 * or picks a fixture, loads it, then inspects the get_result log, the decoded text and, after
 * SaveFile, the bytes written back. Byte-order marks, declared and HTML meta charsets, undeclared
 * UTF-8, NUL removal, pipes, missing or unwritable paths and malformed fixtures are covered.
 * TempDir keeps every written file out of the fixture folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/encoding/unicode_codecs.h"

#include "profile/xml_document.h"
#include "xml_test_support.h"

namespace zd30::profile {
namespace {

using test::fixture;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

// True when the entry appears anywhere in the log, so a test need not know what comes before it or
// how many entries follow.
bool log_has(const XmlDocument& doc, const std::wstring& entry) {
    return doc.get_result().find(entry) != std::wstring::npos;
}

TEST(XmlDocumentFile, Utf16LittleEndianWithMarkReadsAndWritesBack) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(fixture("utf16le_bom.xml")));
    // The log starts with the mark entry, then the read entry naming the encoding the mark
    // selected.
    EXPECT_TRUE(doc.get_result().starts_with(L"<bom/><read encoding=\"UTF-16LE\""));
    // The mark is remembered as a document flag, which lets the save reproduce it.
    EXPECT_EQ(doc.get_doc_flags() & kDocBomUtf16Le, kDocBomUtf16Le);
    ASSERT_TRUE(doc.FindElement(L"r"));
    // The file holds the last character as a surrogate pair; the attribute value returns it as one
    // wchar_t.
    EXPECT_EQ(doc.GetAttribute(L"a"),
              std::wstring(L"\u00e9\u4e2d") + static_cast<wchar_t>(0x1F600));

    TempDir dir;
    ASSERT_TRUE(doc.SaveFile(dir / "copy.xml"));
    // A mark entry after the save shows the mark was written back, and the copy matches the
    // fixture byte for byte.
    EXPECT_TRUE(log_has(doc, L"<bom/>"));
    EXPECT_EQ(read_bytes(dir / "copy.xml"), read_bytes(fixture("utf16le_bom.xml")));
}

TEST(XmlDocumentFile, BigEndianMarkIsSwappedAndNulUnitsDropped) {
    TempDir dir;
    std::string bytes = "\xFE\xFF";
    // Each ASCII character becomes one big-endian unit: a zero byte, then the character.
    for (char c : std::string("<r a=\"1\"/>")) bytes += std::string{'\0', c};
    // A final NUL unit. The 2 mark bytes, 20 text bytes and 2 NUL bytes make 24, which the log
    // counts as 11 units after the mark (10 characters plus the NUL).
    bytes += std::string(2, '\0');
    write_bytes(dir / "be.xml", bytes);
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(dir / "be.xml"));
    EXPECT_EQ(doc.get_result(),
              L"<bom/><read encoding=\"UTF-16BE\" length=\"11\"/><nulls_removed "
              L"count=\"1\"/><endian_swap/>");
    // The NUL unit is gone from the text once the bytes are swapped.
    EXPECT_EQ(test::wide_text(doc), L"<r a=\"1\"/>");
    ASSERT_TRUE(doc.SaveFile(dir / "be2.xml"));
    // The save keeps the big-endian mark and byte order but not the dropped NUL, so it equals the
    // original bytes less their last two.
    EXPECT_EQ(read_bytes(dir / "be2.xml"), bytes.substr(0, bytes.size() - 2));
}

TEST(XmlDocumentFile, DeclaredGbkIsConvertedBothWays) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(fixture("gbk_declared.xml")));
    // The read entry names the declared encoding, and the text is then converted to UTF-16 for
    // editing.
    EXPECT_TRUE(log_has(doc, L"<read encoding=\"GBK\""));
    EXPECT_TRUE(log_has(doc, L"<converted_to encoding=\"UTF-16\""));
    ASSERT_TRUE(doc.FindElement(L"r"));
    EXPECT_EQ(doc.GetAttribute(L"t"), L"\u4e2d\u6587");

    TempDir dir;
    ASSERT_TRUE(doc.SaveFile(dir / "same.xml"));
    // Unchanged text saved again comes back in GBK byte for byte, with no loss logged.
    EXPECT_EQ(read_bytes(dir / "same.xml"), read_bytes(fixture("gbk_declared.xml")));
    EXPECT_FALSE(log_has(doc, L"conversion_loss"));
}

TEST(XmlDocumentFile, CharacterTheDeclaredEncodingLacksIsReportedAsLoss) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(fixture("gbk_declared.xml")));
    ASSERT_TRUE(doc.FindElement(L"r"));
    TempDir dir;
    doc.SetAttribute(L"t", L"\u00e9\u0e01");  // Thai has no place in GBK
    ASSERT_TRUE(doc.SaveFile(dir / "lossy.xml"));
    EXPECT_TRUE(log_has(doc, L"<conversion_loss/>"));
    // The Thai character, last in the value, is written as a question mark just before the closing
    // quote, and the save still succeeds.
    EXPECT_NE(read_bytes(dir / "lossy.xml").find("?\"/>"), std::string::npos);
}

TEST(XmlDocumentFile, HtmlMetaCharsetIsHonoured) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(fixture("html_meta_gbk.html")));
    // The encoding comes from the HTML meta charset, and the read entry spells it in lower case.
    EXPECT_TRUE(log_has(doc, L"<read encoding=\"gbk\""));
    ASSERT_TRUE(doc.FindElement(L"html"));
    // body is searched for inside html, so it is found only after entering that element.
    doc.EnterElement();
    ASSERT_TRUE(doc.FindElement(L"body"));
    EXPECT_EQ(doc.GetAttribute(L"t"), L"\u4e2d");
}

TEST(XmlDocumentFile, UndeclaredEncodingIsDetected) {
    TempDir dir;
    const struct {
        std::string bytes;   // the file
        const wchar_t* log;  // found in the result log
        std::wstring text;   // the document text
    } cases[] = {
        {.bytes = "<r t=\"\xC3\xA9\"/>",
         .log = L"<read encoding=\"UTF-8\" length=\"11\"/><converted_to",
         .text = L"<r t=\"\u00e9\"/>"},
        {.bytes = " <r t=\"\xC3\xA9\"/>",
         .log = L"<read encoding=\"UTF-8\" length=\"12\"/><utf8_detection/>",
         .text = L" <r t=\"\u00e9\"/>"},
        {.bytes = std::string("<r/>\0\0", 6),
         .log = L"<nulls_removed count=\"2\"/>",
         .text = L"<r/>"},
        {.bytes = "<r t=\"\xFF\"/>", .log = L"<read encoding=\"UTF-8\"", .text = L"<r t=\"?\"/>"},
        {.bytes = "\xEF\xBB\xBF<r/>",
         .log = L"<bom/><read encoding=\"UTF-8\" length=\"4\"/>",
         .text = L"<r/>"},
    };
    // For 11 bytes of plain UTF-8 the log goes straight to conversion. A leading space makes 12
    // bytes and adds a utf8_detection entry. Two trailing NULs are counted and dropped. The
    // invalid byte 0xFF decodes to '?'. A UTF-8 mark is logged but left out of the length, which
    // is 4 for '<r/>'.
    for (const auto& c : cases) {
        // One file name is rewritten for every case, and the stream truncates it, so each load
        // sees only that case's bytes.
        write_bytes(dir / "in.xml", c.bytes);
        XmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(dir / "in.xml"));
        EXPECT_TRUE(log_has(doc, c.log)) << c.bytes;
        EXPECT_EQ(test::wide_text(doc), c.text) << c.bytes;
    }
}

// Large UTF-8 files are decoded where they were read; the result must be the
// same as decoding the bytes on their own, mark and NULs included.
TEST(XmlDocumentFile, Utf8FilesReadLikeTheirDecodedBytes) {
    // Each of the 3000 elements carries a two-byte sequence, a four-byte sequence and an invalid
    // 0xFF byte, so a decoding difference anywhere in the large file would show.
    std::string content = "<r>";
    for (int i = 0; i < 3000; ++i)
        content += "<k n=\"" + std::to_string(i) + "\">\xC3\xA9\xF0\x9F\x98\x80\xFF text</k>";
    content += "</r>";
    std::u16string expected;
    // The expected text comes from decoding the content alone, with no mark and no NULs, so every
    // case must strip both to match.
    encoding::decode_utf8_to_utf16(content, expected);

    TempDir dir;
    const struct {
        std::string bytes;
        const wchar_t* log;
    } cases[] = {
        {content, L"<read encoding=\"UTF-8\""},
        {"\xEF\xBB\xBF" + content, L"<bom/><read encoding=\"UTF-8\""},
        {content.substr(0, 3) + std::string(5, '\0') + content.substr(3),
         L"<nulls_removed count=\"5\"/>"},
    };
    // The third case puts five NULs right after '<r>'; the load must drop all of them and log the
    // count.
    for (const auto& c : cases) {
        write_bytes(dir / "in.xml", c.bytes);
        XmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(dir / "in.xml"));
        EXPECT_TRUE(log_has(doc, c.log));
        EXPECT_TRUE(doc.get_document_text() == expected);
    }
}

// A file that is no regular file (a pipe) has no size to read it by.
TEST(XmlDocumentFile, PipeReadsLikeARegularFile) {
    const std::string small = "<r t=\"\xC3\xA9\"/>";
    int ends[2];
    // The bytes are written and the write end is closed before loading, so the read gets the whole
    // text and then end of file instead of blocking.
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], small.data(), small.size()), static_cast<ssize_t>(small.size()));
    close(ends[1]);
    XmlDocument doc;
    // The read end is opened through its /dev/fd name, which refers to the pipe this process
    // holds.
    EXPECT_TRUE(doc.LoadFile("/dev/fd/" + std::to_string(ends[0])));
    close(ends[0]);
    EXPECT_EQ(test::wide_text(doc), L"<r t=\"\u00e9\"/>");
}

TEST(XmlDocumentFile, UnreadableFileIsReportedAndLeavesAnEmptyDocument) {
    XmlDocument doc;
    // A parsed text and a current element are set up first so the test can show that a failed load
    // clears both.
    doc.SetDocumentText(L"<r/>");
    doc.FindElement();
    TempDir dir;
    EXPECT_FALSE(doc.LoadFile(dir / "missing.xml"));
    EXPECT_TRUE(
        doc.get_result().starts_with(L"<file_error msg=\"No such file or directory\" n=\"2\"/>"));
    EXPECT_EQ(test::wide_text(doc), L"");
    EXPECT_FALSE(doc.FindElement());  // nothing left that points into the old text
    EXPECT_EQ(doc.get_tag_name(), L"");
}

TEST(XmlDocumentFile, UnwritableFileIsReported) {
    XmlDocument doc;
    TempDir dir;
    doc.SetDocumentText(L"<r/>");
    // The parent directories do not exist, so the file cannot be created.
    EXPECT_FALSE(doc.SaveFile(dir / "no" / "such" / "dir.xml"));
    EXPECT_TRUE(log_has(doc, L"<file_error"));
    // Writes to /dev/full fail for lack of space, so this save fails after the target is opened.
    EXPECT_FALSE(doc.SaveFile("/dev/full"));
    EXPECT_TRUE(log_has(doc, L"<file_error"));
}

TEST(XmlDocumentFile, FixturesParseAsExpected) {
    const struct {
        const char* file;
        const wchar_t* log;
    } cases[] = {
        {"declaration_only.xml", L"<no_root_element/>"},
        {"digit_root.xml", L"<first_tag_syntax offset=\"40\"/>"},
        {"lone_end_tag.xml", L"<lone_end_tag tagname=\"b\" offset=\"5\"/>"},
        {"unended_start_tag.xml",
         L"<unended_start_tag tagname=\"b\" offset=\"5\" offset2=\"16\"/>"},
    };
    // Each fixture has a parse problem, yet LoadFile still returns true; only the log reports the
    // problem, with the tag name and offsets.
    for (const auto& c : cases) {
        XmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(fixture(c.file))) << c.file;
        EXPECT_TRUE(log_has(doc, c.log)) << c.file;
    }
}

}  // namespace
}  // namespace zd30::profile
