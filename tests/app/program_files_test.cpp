#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/profile_failure.h"
#include "app/program_files.h"
#include "tests/support/qt_application.h"

namespace zd30::app {
namespace {

// The build tree has the layout of an installation: bin/ beside share/.
TEST(ProgramFiles, HelpDocumentsAndIconSitBesideTheProgram) {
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
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    }
}

TEST(ProfileFailure, ReasonIsTheSystemsTextOrTheFallback) {
    const struct {
        std::wstring log;
        std::wstring reason;
    } cases[] = {
        {L"<file_error msg=\"Permission denied\" n=\"13\"/>", L"Permission denied"},
        {L"<read length=\"0\"/><file_error msg=\"a &amp; &quot;b&quot;\" n=\"5\"/>", L"a & \"b\""},
        {L"<read encoding=\"UTF-8\" length=\"18\"/>", L"fallback"},
        {L"<file_error msg=\"\" n=\"5\"/>", L"fallback"},
        {L"", L"fallback"},
    };
    for (const auto& c : cases) EXPECT_EQ(profile_failure_reason(c.log, L"fallback"), c.reason);
}

}  // namespace
}  // namespace zd30::app
