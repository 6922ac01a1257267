// The firmware update window headless: the version read, the file name and
// record checks before anything is sent, one download at a time, its result
// messages, and that a running download keeps the window open.
#include "jobs/CZD30DialogFirmwareUpdate.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "fake_device_port.h"
#include "simulated_device.h"
#include "skin/layouts/firmware_update_layout.h"
#include "skin/scripted_window_services.h"
#include "skin/skin_constants.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_dir.h"

namespace zd30::jobs {
namespace {

using testing::FakeDevicePort;
using testing::sim_options;
using testing::SimulatedDevice;

constexpr int kVariantS = 3;  // prefix "93TK(S)_"
const std::string kRecords = ":0400000001020304F2\r\n:00000001FF\r\n";
// Faces are filled with plain colours, so a pixel of the composed canvas shows which face is drawn
// there.
const QColor kNormal(40, 40, 40);
const QColor kChecked(0, 160, 255);

QImage face(const QColor& fill) {
    QImage image(370, 250, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Built once and shared by every test in this file.
const model::KeyTables& tables() {
    static const model::KeyTables t = model::build_key_tables();
    return t;
}

class FirmwareWindowTest : public ::testing::Test {
protected:
    // The Qt application must exist before any widget is made.
    FirmwareWindowTest() { test_support::qt_application(); }

    std::unique_ptr<CZD30DialogFirmwareUpdate> window(bool version_answers = true) {
        return window_on(runner, version_answers);
    }

    // A window whose downloads run on `on`.
    std::unique_ptr<CZD30DialogFirmwareUpdate> window_on(JobRunner& on,
                                                         bool version_answers = true) {
        // Stands in for the version read. It counts each read, always gives the same version
        // string, and succeeds or fails as version_answers says.
        auto reader = [this, version_answers](std::wstring& version) {
            ++version_reads;
            version = L"93TK(S) V1.07";
            return version_answers;
        };
        // Faces are passed as normal, normal, checked; the filled part of the progress bar shows
        // the checked face.
        auto w = std::make_unique<CZD30DialogFirmwareUpdate>(
            context, skin::SkinFaces{face(kNormal), face(kNormal), face(kChecked)}, on, kVariantS,
            reader, L"93TK", QBrush(Qt::black));
        w->show();
        return w;
    }

    // Writes a file called `name` into the scratch folder.
    std::wstring file(const std::string& name, const std::string& content = kRecords) {
        std::ofstream(folder.file(name), std::ios::binary) << content;
        return std::filesystem::path(folder.file(name)).wstring();
    }

    // A released left click on button `id`.
    static void click(QWidget& w, int32_t id) {
        // Finds the button's element, skipping label elements with the same id. It then sends one
        // left-button release at the centre of the button's rectangle.
        for (const skin::SkinElement& e : skin::firmware_update_elements()) {
            if (e.id != id || e.label) continue;
            const QPointF p((e.rect.left + e.rect.right) / 2, (e.rect.top + e.rect.bottom) / 2);
            QMouseEvent release(QEvent::MouseButtonRelease, p, w.mapToGlobal(p), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&w, &release);
            return;
        }
        ADD_FAILURE() << "no button " << id;
    }

    // Opens `path` through the Open button.
    void open(CZD30DialogFirmwareUpdate& w, const std::wstring& path) {
        // The scripted services answer the next file-open request with this queued path.
        services.file_names.push_back(path);
        click(w, skin::kFirmwareOpen);
    }

    void wait_for_download_end(CZD30DialogFirmwareUpdate& w) {
        // Polls up to 1000 times, 2 ms apart, so about two seconds. Pumping Qt events lets the
        // job's posted progress and end messages reach the window.
        for (int i = 0; i < 1000 && w.downloading(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            QApplication::processEvents();
        }
        ASSERT_FALSE(w.downloading());
    }

    std::wstring last_message() const {
        // Empty when no message has been shown.
        return services.messages.empty() ? L"" : services.messages.back().text;
    }

    int firmware_calls() const {
        int n = 0;
        // Counts "firmware" entries in the port's log, that is, how many downloads reached the
        // keyboard.
        for (const std::string& c : port.calls()) n += c == "firmware";
        return n;
    }

    std::string language = "zh-CN";
    float scale = 1.0f;
    skin::FontTable fonts;
    skin::ScriptedWindowServices services;
    // Members are built in declaration order, so context is made after language, scale, fonts and
    // services, and runner after port.
    skin::SkinContext context{language, scale, fonts, services};
    FakeDevicePort port;
    JobRunner runner{port, tables(), JobPauses::none()};
    test_support::TempDir folder{"firmware-window"};
    int version_reads = 0;
};

TEST_F(FirmwareWindowTest, ShowsTheVersionOrSaysItCannotBeRead) {
    EXPECT_EQ(window()->version_text(), L"93TK(S) V1.07");
    EXPECT_TRUE(services.messages.empty());

    const struct {
        const char* language;
        const wchar_t* message;
    } cases[] = {{"zh-CN", L"读取键盘版本失败"},
                 {"en-US", L"Failed on reading keyboard version infomation"},
                 {"de-DE", L""}};
    for (const auto& c : cases) {
        language = c.language;
        services.messages.clear();
        // Each window is built after the language changes, so it picks up that language.
        auto w = window(false);
        EXPECT_EQ(w->version_text(), L"") << c.language;
        EXPECT_EQ(last_message(), c.message) << c.language;
    }
}

TEST_F(FirmwareWindowTest, AFileIsTakenOnlyWhenItsNameStartsWithTheVariantsPrefix) {
    auto w = window();
    const std::wstring other_variant = file("93TK(S)BLe_1.0.bin");
    open(*w, other_variant);
    // The refusal names the prefix the variant expects, and the path field stays empty.
    EXPECT_EQ(last_message(), L"固件不匹配，请选择93TK(S)");
    EXPECT_EQ(services.messages.back().caption, L"93TK(S)");
    EXPECT_EQ(services.messages.back().icon, skin::MessageIcon::kExclamation);
    EXPECT_EQ(w->path_text(), L"");
    EXPECT_EQ(services.open_requests.back().filter, L"bin(*.bin)|*.bin||");

    const std::wstring prefix_inside = file("new 93TK(S)_1.0.bin");
    // A file whose name holds the prefix but does not start with it is refused as well.
    open(*w, prefix_inside);
    EXPECT_EQ(w->path_text(), L"");

    const std::wstring matching = file("93TK(S)_1.0.bin");
    open(*w, matching);
    EXPECT_EQ(w->path_text(), matching);
    // Only the two refusals produced messages; taking the matching file shows none.
    EXPECT_EQ(services.messages.size(), 2u);
}

TEST_F(FirmwareWindowTest, UpdateWithoutAMatchingFileSendsNothing) {
    language = "zh-CN";
    auto w = window();
    click(*w, skin::kFirmwareUpdate);
    EXPECT_EQ(last_message(), L"The firmware does not match");
    EXPECT_EQ(services.messages.back().caption, L"93TK(S)");
    // A file for another variant is refused at Open, so Update still has no file to send.
    open(*w, file("93TK(TCLR)_1.0.bin"));
    click(*w, skin::kFirmwareUpdate);
    EXPECT_EQ(last_message(), L"The firmware does not match");
    EXPECT_EQ(firmware_calls(), 0);
}

TEST_F(FirmwareWindowTest, AMatchingFileIsSentWholeOnceAndTheBarFills) {
    language = "en-US";
    auto w = window();
    // The file uses bare "\n" and a blank line, but what reaches the keyboard must be the rejoined
    // CRLF text.
    open(*w, file("93TK(S)_1.0.bin", ":0400000001020304F2\n\n:00000001FF\n"));
    // Holding the port keeps the download inside its exchange, so the second click lands while it
    // runs.
    port.hold();
    click(*w, skin::kFirmwareUpdate);
    EXPECT_TRUE(w->downloading());
    EXPECT_FALSE(w->ready());
    click(*w, skin::kFirmwareUpdate);  // a second click finds a download running
    port.release();
    wait_for_download_end(*w);

    // Two clicks, one download.
    EXPECT_EQ(firmware_calls(), 1);
    EXPECT_EQ(port.firmware, kRecords);
    EXPECT_EQ(w->progress_value(), 100);
    EXPECT_EQ(w->bar_width(), skin::kFirmwareBarMaxWidth);
    const QImage canvas = w->composed_canvas();
    // Row 160 at columns 40 + 289 and 40 + 290 straddles the filled end of a full bar.
    EXPECT_EQ(QColor(canvas.pixel(40 + 289, 160)), kChecked);
    EXPECT_EQ(QColor(canvas.pixel(40 + 290, 160)), kNormal);
    EXPECT_EQ(last_message(), kTextFirmwareDownloaded.english);
    EXPECT_TRUE(w->ready());
}

TEST_F(FirmwareWindowTest, AFileWithOneBadRecordSendsNothingAndNamesTheLine) {
    language = "en-US";
    auto w = window();
    open(*w,
         file("93TK(S)_1.0.bin", ":0400000001020304F2\r\n:0400000001020304F3\r\n:00000001FF\r\n"));
    // Records are checked at Update, before any job starts, so a bad checksum stops the send.
    click(*w, skin::kFirmwareUpdate);
    EXPECT_FALSE(w->downloading());
    EXPECT_EQ(firmware_calls(), 0);
    EXPECT_NE(last_message().find(L"Line 2 "), std::wstring::npos) << last_message();
    EXPECT_NE(last_message().find(L"Nothing was sent"), std::wstring::npos);
}

TEST_F(FirmwareWindowTest, AfterAnUnreadableFileUpdateWaitsForAMatchingFile) {
    language = "en-US";
    auto w = window();
    const std::wstring path = file("93TK(S)_1.0.bin");
    open(*w, path);
    // The file vanishes after it was accepted, so reading it fails only at Update.
    std::filesystem::remove(path);
    click(*w, skin::kFirmwareUpdate);
    EXPECT_EQ(last_message(), L"Can't open firmware file");
    EXPECT_FALSE(w->ready());

    const std::size_t shown = services.messages.size();
    // After that failure Update has no file left, so a further click shows nothing and sends
    // nothing.
    click(*w, skin::kFirmwareUpdate);
    EXPECT_EQ(services.messages.size(), shown);
    EXPECT_EQ(firmware_calls(), 0);

    open(*w, file("93TK(S)_1.1.bin"));
    click(*w, skin::kFirmwareUpdate);
    wait_for_download_end(*w);
    EXPECT_EQ(firmware_calls(), 1);
}

TEST_F(FirmwareWindowTest, AFailedDownloadIsReportedAndUpdateMayBeTriedAgain) {
    language = "zh-CN";
    // The fake fails every call whose verb is "firmware".
    port.failing = {"firmware"};
    auto w = window();
    open(*w, file("93TK(S)_1.0.bin"));
    click(*w, skin::kFirmwareUpdate);
    wait_for_download_end(*w);
    EXPECT_EQ(last_message(), L"固件下载失败!");
    // After a failure the window is ready again, so Update can be clicked once more.
    EXPECT_TRUE(w->ready());
}

TEST_F(FirmwareWindowTest, ARunningDownloadKeepsTheWindowOpenAndTheKeyboardToItself) {
    language = "en-US";
    auto w = window();
    open(*w, file("93TK(S)_1.0.bin"));
    // The hold keeps the download running while the closing and reading buttons are tried.
    port.hold();
    click(*w, skin::kFirmwareUpdate);
    const int reads = version_reads;
    for (const int32_t id :
         {skin::kFirmwareCancel, skin::kFirmwareClose, skin::kFirmwareGetVersion}) {
        services.messages.clear();
        click(*w, id);
        EXPECT_TRUE(w->isVisible()) << id;
        EXPECT_EQ(last_message(), kTextDownloadRunning.english) << id;
    }
    w->reject();  // Esc
    EXPECT_TRUE(w->isVisible());
    // Get Version was refused, so the version reader was not called again.
    EXPECT_EQ(version_reads, reads);

    port.release();
    wait_for_download_end(*w);
    // Once the download has ended, Cancel closes the window normally.
    click(*w, skin::kFirmwareCancel);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), skin::kDialogCancel);
}

// A download started while another window's job (a cancelled one) still
// holds the keyboard says in its title that it waits for the keyboard, and
// shows its own title again once its exchange begins.
TEST_F(FirmwareWindowTest, ADownloadBehindARunningJobSaysItWaitsForTheKeyboard) {
    const std::wstring path = file("93TK(S)_1.0.bin");
    auto earlier = window();
    open(*earlier, path);
    port.hold();
    click(*earlier, skin::kFirmwareUpdate);
    // This makes sure the first download is already blocked in its exchange before the second
    // window asks for the keyboard.
    port.wait_until_held_call();

    auto w = window();
    open(*w, path);
    click(*w, skin::kFirmwareUpdate);
    const auto title = [&](const std::string& lang) {
        // The title is looked up by id in the window's current elements, so the test sees the
        // caption as changed while waiting.
        skin::SkinElement e = w->elements()[static_cast<std::size_t>(
            skin::find_element(w->elements(), skin::kFirmwareTitle))];
        return skin::caption_of(e, lang);
    };
    EXPECT_TRUE(w->waiting());
    EXPECT_EQ(title("zh-CN"), kTextWaitingForKeyboard.chinese);
    EXPECT_EQ(title("en-US"), kTextWaitingForKeyboard.english);

    port.release();
    wait_for_download_end(*earlier);
    wait_for_download_end(*w);
    EXPECT_FALSE(w->waiting());
    EXPECT_EQ(title("zh-CN"), L"键盘固件升级");
    EXPECT_EQ(title("en-US"), L"Firmware Update");
    // Both downloads reach the keyboard once the hold is lifted.
    EXPECT_EQ(firmware_calls(), 2);
    EXPECT_EQ(last_message(), kTextFirmwareDownloaded.chinese);
}

// The keyboard goes away a few records before the end of a download (the
// records after it were accepted by the socket but never reached it): the
// window says the download failed, in every run, never that it succeeded.
TEST_F(FirmwareWindowTest, AKeyboardGoneBeforeTheLastRecordIsAFailedDownload) {
    language = "en-US";
    // This local count hides the file-level kRecords: 119 data records plus the end record.
    constexpr int kRecords = 120;
    std::string records;
    for (int i = 1; i < kRecords; ++i) records += ":0400000001020304F2\r\n";
    records += ":00000001FF\r\n";
    const std::wstring path = file("93TK(S)_cut.bin", records);
    // Each number of lost records runs three times, since where the connection drops can vary from
    // run to run.
    for (const int missing : {1, 2, 5}) {
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(std::to_string(missing) + " records lost, run " + std::to_string(run));
            SimulatedDevice device(sim_options(
                kVariantS, [&](sim::ServerOptions& o) { o.unplug_after = kRecords - missing; }));
            services.messages.clear();
            auto w = window_on(device.runner);
            open(*w, path);
            click(*w, skin::kFirmwareUpdate);
            wait_for_download_end(*w);
            EXPECT_EQ(last_message(), kTextFirmwareDownloadFailed.english);
            // The device side must itself have seen the connection drop.
            EXPECT_TRUE(device.hwi->connection_lost());
        }
    }
}

}  // namespace
}  // namespace zd30::jobs
