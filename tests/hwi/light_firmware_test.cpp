/*
 * Drives CZD30HWI against a fake HID backend with one keyboard, and checks both the reports each
 * exchange writes and how it consumes the replies queued on the fake device. A backlight write
 * goes out as a begin report, then data reports of at most 61 bytes, then an end report. Backlight
 * and counter reads send one request and take data reports until the end report, copying them into
 * an image the object keeps. Firmware text goes one record per report, with progress posted to a
 * registered message target. Version reads turn the reply bytes into wide text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "fake_hid.h"
#include "hwi/CZD30HWI.h"
#include "platform/messages/messages.h"

using namespace zd30;
using namespace zd30::test;

namespace {

// Each test gets a fresh backend and an object whose device creation must succeed. It also gets a
// message target whose handler records each posted wparam in progress_, which is how firmware
// progress is observed.
class Exchanges : public ::testing::Test {
protected:
    void SetUp() override {
        backend_ = std::make_shared<FakeBackend>(std::vector<std::wstring>{kKeyboardPath});
        hwi_ = std::make_unique<CZD30HWI>(backend_);
        ASSERT_TRUE(hwi_->__createDev());
        window_ = register_message_target(
            [this](UINT, WPARAM w, LPARAM) { progress_.push_back(static_cast<int>(w)); });
    }
    // The handler captures this, so the target is unregistered before the fixture goes.
    void TearDown() override { unregister_message_target(window_); }
    FakeDevice& device() { return *backend_->device(); }
    // Builds a data report: report id 0, the command code, the claimed byte count, then the bytes
    // first, first+1, … from index 3. The payload is capped at 61 bytes, so n = 255 writes only 61
    // bytes but still claims 255.
    static ReportData data_report(std::uint8_t code, std::uint8_t n, std::uint8_t first) {
        ReportData d{0x00, code, n};
        for (int i = 0; i < n && i < 61; ++i) d[3 + i] = std::uint8_t(first + i);
        return d;
    }

    std::shared_ptr<FakeBackend> backend_;
    std::unique_ptr<CZD30HWI> hwi_;
    HWND window_ = nullptr;
    std::vector<int> progress_;
};

TEST_F(Exchanges, BacklightIsWrittenAsBeginFourDataReportsAndEnd) {
    int values[204];
    // Each byte names its own position in the image; 300 is out of byte range and shows how a
    // value is narrowed.
    for (int i = 0; i < 204; ++i) values[i] = i;
    values[0] = 300;
    ASSERT_TRUE(hwi_->setKeyboardLightArea(values));
    ASSERT_EQ(device().written.size(), 6u);
    EXPECT_EQ(device().data(0), (ReportData{0x00, 0xE1}));
    // 204 bytes split as 61 + 61 + 61 + 21, with the last data report carrying the remainder.
    const int sizes[] = {61, 61, 61, 21};
    for (int r = 0, pos = 0; r < 4; pos += sizes[r], ++r) {
        const auto d = device().data(1 + r);
        EXPECT_EQ(d[1], 0xE0);
        EXPECT_EQ(d[2], sizes[r]);
        // Each chunk starts with its own position, except the first, where 300 became 300 - 256 =
        // 44.
        EXPECT_EQ(d[3], pos == 0 ? 44 : pos) << "300 travels as 44";
        EXPECT_EQ(d[3 + sizes[r] - 1], pos + sizes[r] - 1);
    }
    ReportData end;
    // The end report holds 0xE6 in every byte, not only the code byte.
    end.fill(0xE6);
    EXPECT_EQ(device().data(5), end);
    int back[204];
    ASSERT_TRUE(hwi_->getKeyboardLightArea(back));
    // The kept image holds the byte as sent, not the int that was passed in.
    EXPECT_EQ(back[0], 44);
    EXPECT_EQ(back[203], 203);
}

TEST_F(Exchanges, ABacklightWriteThatFailsHalfwayReportsFalseButKeepsTheImage) {
    // The write fails partway, yet the kept image already holds the new values, so reading the
    // area back gives 7.
    device().fail_write_at = 3;
    int values[204];
    for (int& v : values) v = 7;
    EXPECT_FALSE(hwi_->setKeyboardLightArea(values));
    int back[204] = {};
    ASSERT_TRUE(hwi_->getKeyboardLightArea(back));
    EXPECT_EQ(back[100], 7);
}

TEST_F(Exchanges, BacklightReadKeepsBytesTheKeyboardDoesNotSend) {
    int values[204];
    for (int& v : values) v = 9;
    ASSERT_TRUE(hwi_->setKeyboardLightArea(values));
    device().written.clear();
    // Only the first 61 bytes come back. The unrelated 0x55 report is passed over without failing
    // the read, so back[60] is 100 + 60 and back[61] keeps the 9 set before.
    device().reply(data_report(0xE0, 61, 100));
    device().reply(ReportData{0x00, 0x55, 61});  // unrelated report
    device().reply(ReportData{0x00, 0xE6});
    ASSERT_TRUE(hwi_->readKeyLightFromDev());
    EXPECT_EQ(device().data(0), (ReportData{0x00, 0xE2}));
    int back[204];
    hwi_->getKeyboardLightArea(back);
    EXPECT_EQ(back[0], 100);
    EXPECT_EQ(back[60], 160);
    EXPECT_EQ(back[61], 9);
}

// A data report that claims more than a report holds, or more than is left
// of the image, fails the read; nothing of it or after it is copied, so
// nothing can land shifted, and the rest of the stream is read to its end
// (it must not answer the next request).
TEST_F(Exchanges, AMalformedDataReportFailsTheReadBeforeItIsCopied) {
    // A case with full_reports good reports puts the bad one at byte 61 * full_reports. The
    // backlight image is 204 bytes and the counter image 68 counters of 4 bytes.
    const struct Case {
        const char* name;
        std::uint8_t code;
        int full_reports;  // good 61-byte reports before the bad one
        std::uint8_t claimed;
    } cases[] = {
        {"backlight, 255 bytes", 0xE0, 0, 255},
        {"backlight, 62 bytes", 0xE0, 1, 62},
        {"backlight, past the image", 0xE0, 3, 22},  // 183 + 22 > 204
        {"counters, 255 bytes", 0xE3, 0, 255},
        {"counters, past the image", 0xE3, 4, 29},  // 244 + 29 > 272
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool backlight = c.code == 0xE0;
        int values[204];
        for (int& v : values) v = 9;
        // Every case starts from an image of 9s, which back[bad_at] must still hold afterwards.
        ASSERT_TRUE(hwi_->setKeyboardLightArea(values));
        for (int r = 0; r < c.full_reports; ++r) device().reply(data_report(c.code, 61, 1));
        device().reply(data_report(c.code, c.claimed, 200));
        device().reply(data_report(c.code, 4, 100));  // would land where the bad one stood
        device().reply(ReportData{0x00, 0xE6});
        const int bad_at = 61 * c.full_reports;  // where the bad payload would land
        if (backlight) {
            EXPECT_FALSE(hwi_->readKeyLightFromDev());
            int back[204];
            hwi_->getKeyboardLightArea(back);
            EXPECT_EQ(back[bad_at], 9);
        } else {
            int counts[68];
            EXPECT_FALSE(hwi_->getPressCounterFromDev(counts));
            // The counter holding byte bad_at is bad_at / 4, e.g. 244 / 4 = 61.
            EXPECT_EQ(counts[bad_at / 4], 0) << "the counter image starts at zero";
        }
        EXPECT_TRUE(device().replies.empty()) << "the rest of the stream was left unread";
        // Cleared in any case, so a failing case leaves no replies for the next one.
        device().replies.clear();
    }
}

TEST_F(Exchanges, ABacklightReadThatNeverEndsFails) {
    // With no replies, the read waits for an end report until it times out. Then 1000 one-byte
    // data reports arrive with no end report, and the read still returns false.
    EXPECT_FALSE(hwi_->readKeyLightFromDev()) << "no end report: the read times out";
    for (int i = 0; i < 1000; ++i) device().reply(data_report(0xE0, 1, 0));
    EXPECT_FALSE(hwi_->readKeyLightFromDev()) << "an endless stream ends with false";
}

TEST_F(Exchanges, CountersAreSignedLittleEndian) {
    ReportData first = data_report(0xE3, 8, 0);
    // Little-endian: FF FF FF 7F is 0x7FFFFFFF, and 00 00 00 80 is 0x80000000, which reads as
    // INT_MIN only when taken as signed.
    const std::uint8_t counts[] = {0xFF, 0xFF, 0xFF, 0x7F,
                                   0x00, 0x00, 0x00, 0x80};  // INT_MAX, INT_MIN
    std::copy(std::begin(counts), std::end(counts), first.begin() + 3);
    device().reply(first);
    device().reply(ReportData{0x00, 0xE6});
    int out[68];
    // The -5 fill shows the whole array is overwritten; counters the reply did not carry come back
    // 0.
    std::fill(std::begin(out), std::end(out), -5);
    ASSERT_TRUE(hwi_->getPressCounterFromDev(out));
    EXPECT_EQ(device().data(0), (ReportData{0x00, 0xE3}));
    EXPECT_EQ(out[0], INT_MAX);
    EXPECT_EQ(out[1], INT_MIN);
    EXPECT_EQ(out[2], 0);
}

// The first read leaves 42 in counter 0 of the kept image. The second read gets no reply and
// returns false, but still copies that image out, so out shows 42 and 0 rather than the -5 fill.
TEST_F(Exchanges, AFailedCounterReadIsReportedAndStillGivesTheImage) {
    ReportData first = data_report(0xE3, 4, 0);
    first[3] = 42;
    first[4] = first[5] = first[6] = 0;
    device().reply(first);
    device().reply(ReportData{0x00, 0xE6});
    int out[68];
    ASSERT_TRUE(hwi_->getPressCounterFromDev(out));
    std::fill(std::begin(out), std::end(out), -5);
    EXPECT_FALSE(hwi_->getPressCounterFromDev(out)) << "no reply";
    EXPECT_EQ(out[0], 42) << "the array still receives the image";
    EXPECT_EQ(out[67], 0);
}

TEST_F(Exchanges, LateRepliesOfAnEarlierExchangeNeverAnswerTheNextRequest) {
    // A backlight read timed out; its data and end report arrive afterwards and
    // wait in the input. The counter read that follows must not end on them.
    device().waiting.push_back({});
    device().waiting.back().assign(kReportSize, 0);
    device().waiting.back()[2] = 0xE0;
    device().waiting.push_back({});
    device().waiting.back().assign(kReportSize, 0);
    device().waiting.back()[2] = 0xE6;
    ReportData counts = data_report(0xE3, 4, 0);
    counts[3] = 7;
    counts[4] = counts[5] = counts[6] = 0;
    device().reply(counts);
    device().reply(ReportData{0x00, 0xE6});
    int out[68] = {};
    ASSERT_TRUE(hwi_->getPressCounterFromDev(out));
    EXPECT_EQ(out[0], 7) << "the counts of this request, not the stale end report";
    // The stale reports were drained rather than left for a later exchange.
    EXPECT_TRUE(device().waiting.empty());

    ReportData version{0x00, 0x00, 'V', '2'};
    // An all-'x' report waits before the version request; the text read is the reply's, so the
    // stale report was discarded.
    device().waiting.push_back(std::vector<std::uint8_t>(kReportSize, 'x'));
    device().reply(version);
    wchar_t text[64];
    ASSERT_TRUE(hwi_->ReadKeyboardVersion(text));
    EXPECT_EQ(std::wstring(text), L"V2");
}

TEST_F(Exchanges, VersionTextIsConvertedAndKeepsAll62Characters) {
    // Bytes 0 and 1 of the reply are never text, whatever they hold; the text starts at byte 2.
    ReportData reply{0xAA, 0xBB};
    const std::string text = "93TK V1.05";
    std::copy(text.begin(), text.end(), reply.begin() + 2);
    device().reply(reply);
    wchar_t buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    ASSERT_TRUE(hwi_->ReadKeyboardVersion(buffer));
    EXPECT_EQ(device().data(0), (ReportData{0x00, 0xF9}));
    EXPECT_EQ(std::wstring(buffer), L"93TK V1.05");
    // The zero bytes after the text end it, and slot 62 of the caller's buffer stays untouched.
    EXPECT_EQ(buffer[62], L'#') << "writes only 62 characters";

    // 'Z' from byte 2 to the end fills all 62 text characters, with no zero byte to end them.
    reply.fill('Z');
    device().reply(reply);
    EXPECT_EQ(std::wstring(hwi_->getHardwareVersion()), std::wstring(62, L'Z'))
        << "the object's 64-character buffer keeps a full text and its terminator";
    device().reply(reply);
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    ASSERT_TRUE(hwi_->ReadKeyboardVersion(buffer));
    // In the caller's buffer the full text takes slots 0 to 61 and slot 62 keeps '#'. No
    // terminator follows 62 characters, so the length 63 is given explicitly.
    EXPECT_EQ(std::wstring(buffer, 63), std::wstring(62, L'Z') + L'#');
}

TEST_F(Exchanges, AVersionRequestWithoutReplyFailsAndLeavesTheBuffer) {
    wchar_t buffer[64] = L"kept";
    EXPECT_FALSE(hwi_->ReadKeyboardVersion(buffer));
    EXPECT_EQ(std::wstring(buffer), L"kept");
}

TEST_F(Exchanges, FirmwareRecordsTravelOnePerReportWithProgress) {
    char one[] = ":00000001FF\r\n";
    // The record's ':' goes as 0x3A, then each pair of hex digits as one byte, 00 00 00 01 FF, and
    // CR and LF are not sent. A single record reaches the full progress of 150.
    ASSERT_TRUE(hwi_->WriteFirmwareToKeyboard(one, sizeof one - 1, window_));
    ASSERT_EQ(device().written.size(), 1u);
    EXPECT_EQ(device().data(0), (ReportData{0x00, 0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF}));
    EXPECT_EQ(progress_, std::vector<int>{150});

    device().written.clear();
    progress_.clear();
    std::string many;
    // These records are separated by CR alone.
    for (int i = 0; i < 300; ++i) many += ":0100000000FF\r";
    ASSERT_TRUE(hwi_->WriteFirmwareToKeyboard(many.data(), int(many.size()), window_));
    EXPECT_EQ(device().written.size(), 300u);
    std::vector<int> steps;
    // With 300 records the posts are exactly 1 to 150, each once: progress is scaled to 150, no
    // value is posted twice, and 0 is not posted.
    for (int v = 1; v <= 150; ++v) steps.push_back(v);
    EXPECT_EQ(progress_, steps);
}

TEST_F(Exchanges, FirmwareTextsEndAsTheirLinesSay) {
    const struct {
        std::string text;
        bool result;
        std::size_t reports;
    } cases[] = {
        // An empty third line ends the download.
        {.text = ":0100000000FF\r\n:0100000000FF\r\n\r\n:0100000000FF\r\n",
         .result = true,
         .reports = 2},
        // A line without ":" stops it.
        {.text = ":0100000000FF\r\nX0100000000FF\r\n:0100000000FF\r\n",
         .result = false,
         .reports = 1},
        {.text = "0100000000FF\r\n", .result = false, .reports = 0},
        // The last record without CR.
        {.text = ":0100000000FF\r\n:00000001FF", .result = true, .reports = 2},
        // Odd digits, no CR at all.
        {.text = ":00000001F", .result = true, .reports = 1},
        {.text = "", .result = false, .reports = 0},
    };
    for (const auto& c : cases) {
        device().written.clear();
        // The call takes a mutable char pointer, so a non-const copy of the const case text is
        // passed.
        std::string text = c.text;
        EXPECT_EQ(hwi_->WriteFirmwareToKeyboard(text.data(), int(text.size()), nullptr), c.result)
            << c.text;
        EXPECT_EQ(device().written.size(), c.reports) << c.text;
    }
}

TEST_F(Exchanges, AMissingLowFirmwareDigitCountsAsZero) {
    char odd[] = ":00000001F";
    ASSERT_TRUE(hwi_->WriteFirmwareToKeyboard(odd, sizeof odd - 1, nullptr));
    // Byte 6 is the fifth record byte: the lone F becomes its high nibble, 0xF0.
    EXPECT_EQ(device().data(0)[6], 0xF0);
}

TEST_F(Exchanges, NoFirmwareTextOrAFailedWriteGivesFalse) {
    // A null text fails even though the length is nonzero.
    EXPECT_FALSE(hwi_->WriteFirmwareToKeyboard(nullptr, 10, nullptr));
    // The device fails its first report write, so a one-record text returns false.
    device().fail_write_at = 0;
    char one[] = ":00000001FF\r\n";
    EXPECT_FALSE(hwi_->WriteFirmwareToKeyboard(one, sizeof one - 1, nullptr));
}

}  // namespace
