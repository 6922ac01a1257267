// Saving replaces the old file only with a complete new one.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/encoding/unicode_codecs.h"
#include "profile/xml_document.h"
#include "xml_test_support.h"

namespace zd30::profile {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

const std::string kOldContent = "<old>the profile saved yesterday</old>";

// A document whose file is far larger than kWriteLimit.
XmlDocument large_document() {
    XmlDocument doc;
    doc.SetDocumentText(L"<r/>");
    doc.FindElement();
    doc.SetAttribute(u"v", std::wstring(64 * 1024, L'a'));
    return doc;
}

// Lets no write in this process pass `limit` bytes of a file (the kernel
// then fails the write with EFBIG, as a full disk fails it with ENOSPC);
// restores the old limit when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        lower.rlim_cur = limit;
        ok_ = setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*old_handler_)(int) = SIG_DFL;
    bool ok_ = false;
};

std::size_t entries_in(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(XmlDocumentSave, WriteFailingMidwayKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    const fs::path target = dir / "profile.xml";
    write_bytes(target, kOldContent);
    XmlDocument doc = large_document();
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(doc.SaveFile(target));
    }
    EXPECT_NE(doc.get_result().find(L"<file_error"), std::wstring::npos);
    EXPECT_EQ(read_bytes(target), kOldContent);
    EXPECT_EQ(entries_in(dir.path()), 1u);

    ASSERT_TRUE(doc.SaveFile(target));  // without the limit the same save goes through
    EXPECT_GT(read_bytes(target).size(), 64u * 1024u);
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(XmlDocumentSave, LargeTextIsEncodedWholeWhateverFallsAtPieceBoundaries) {
    TempDir dir;
    // Pieces of the written text are 32768 units long: put a surrogate pair
    // across the first boundary, and a lone surrogate near the second.
    std::u16string text = u"<r a=\"";
    text.append(32767 - text.size(), u'x');
    text += u"\U0001F600";
    text.append(65535 - text.size(), u'y');
    text += char16_t(0xDC00);
    text += u"\"/>";
    XmlDocument doc;
    doc.SetDocumentText(std::u16string_view(text));
    ASSERT_TRUE(doc.SaveFile(dir / "big.xml"));
    std::string expected;
    zd30::encoding::encode_utf16_to_utf8(text, expected);
    EXPECT_EQ(read_bytes(dir / "big.xml"), expected);
    EXPECT_NE(doc.get_result().find(L"<conversion_loss/>"), std::wstring::npos);
    EXPECT_NE(doc.get_result().find(L"<write encoding=\"UTF-8\" length=\"" +
                                    std::to_wstring(expected.size()) + L"\"/>"),
              std::wstring::npos);
}

TEST(XmlDocumentSave, PathsThatCannotTakeTheFileFailAndChangeNothing) {
    TempDir dir;
    const fs::path plain = dir / "plain.xml";
    write_bytes(plain, kOldContent);
    XmlDocument doc;
    doc.SetDocumentText(L"<r/>");
    for (const fs::path& target : {plain / "inside.xml", dir / "no" / "such.xml", dir.path()}) {
        EXPECT_FALSE(doc.SaveFile(target)) << target;
        EXPECT_NE(doc.get_result().find(L"<file_error"), std::wstring::npos) << target;
    }
    EXPECT_EQ(read_bytes(plain), kOldContent);
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

// A device is written where it is, never replaced by a regular file.
TEST(XmlDocumentSave, DeviceIsWrittenInPlace) {
    XmlDocument doc;
    doc.SetDocumentText(L"<r/>");
    EXPECT_FALSE(doc.SaveFile("/dev/full"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(XmlDocumentSave, ReplacementKeepsPermissionsAndSymbolicLinks) {
    TempDir dir;
    const fs::path real = dir / "real.xml", link = dir / "link.xml";
    write_bytes(real, kOldContent);
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);
    XmlDocument doc;
    doc.SetDocumentText(L"<new/>");

    ASSERT_TRUE(doc.SaveFile(link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_bytes(real), "<new/>");
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries_in(dir.path()), 2u);
}

TEST(XmlDocumentSave, NewFileGetsTheUsualPermissions) {
    TempDir dir;
    XmlDocument doc;
    doc.SetDocumentText(L"<new/>");
    const fs::path fresh = dir / "fresh.xml";
    const mode_t mask = umask(022);
    ASSERT_TRUE(doc.SaveFile(fresh));
    umask(mask);
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                   fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
}  // namespace zd30::profile
