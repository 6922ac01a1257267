/*
 * Checks that the program finds its share folder with the help documents in both languages and an
 * icon in several square sizes. It also checks that profile_failure_reason turns each kind of
 * profile failure into an exact sentence in the requested language.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <cerrno>

#include "app/profile_failure.h"
#include "app/program_files.h"
#include "tests/support/qt_application.h"

namespace zd30::app {
namespace {

// The build tree has the layout of an installation: bin/ beside share/.
TEST(ProgramFiles, HelpDocumentsAndIconSitBesideTheProgram) {
    // Qt's image and icon classes need an application object, so it is set up before any icon is
    // built.
    test_support::qt_application();
    const std::string share = program_share_folder();
    ASSERT_FALSE(share.empty());
    for (const char* language : {"zh-CN", "en-US"}) {
        const std::string document = help_document(help_folder(share), language);
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(document))) << document;
    }
    const QIcon icon = application_icon(share);
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    // Each of the seven square sizes must be among the icon's available sizes, and a missing one
    // is reported by its size.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    }
}

TEST(ProfileFailure, ReasonSaysWhatWentWrongInTheLanguage) {
    using Kind = profile::ProfileFailure::Kind;
    // Each case pairs a failure with a language and the exact wide string expected. The kFile case
    // carries EACCES and expects its standard wording. The kDamaged cases carry a key name and a
    // line number; with an empty name, the Chinese text names only the line.
    const struct {
        profile::ProfileFailure failure;
        std::string language;
        std::wstring reason;
    } cases[] = {
        {{Kind::kFile, EACCES, {}}, "en-US", L"Permission denied"},
        {{Kind::kNoProfile, 0, {}}, "zh-CN", L"文件中没有配置"},
        {{Kind::kNoProfile, 0, {}}, "en-US", L"the file holds no profile"},
        {{Kind::kDamaged, 0, {L"KEY", 9}},
         "en-US",
         L"it is damaged and ends inside <KEY> at line 9"},
        {{Kind::kDamaged, 0, {L"", 4}}, "zh-CN", L"文件已损坏，第 4 行的 XML 有错误"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profile_failure_reason(c.failure, c.language), c.reason) << c.language;
}

}  // namespace
}  // namespace zd30::app
