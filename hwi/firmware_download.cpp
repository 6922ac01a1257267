#include "hwi/firmware_download.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "hwi/reports.h"

namespace zd30 {

namespace {

constexpr char kRecordStart = ':';
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr int kProgressFull = 150;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Number of records for the progress divisor: one per CR, plus a last
// record that has no CR after it.
int countRecords(std::string_view text) {
    const int crs = static_cast<int>(std::count(text.begin(), text.end(), kCR));
    const auto lastCr = text.rfind(kCR);
    std::string_view tail = lastCr == std::string_view::npos ? text : text.substr(lastCr + 1);
    if (!tail.empty() && tail.front() == kLF) tail.remove_prefix(1);
    return crs + (tail.empty() ? 0 : 1);
}

}  // namespace

std::size_t decodeFirmwareRecord(const char* line, std::size_t length, std::uint8_t* out,
                                 std::size_t capacity) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < length && line[i] != kLF && n < capacity; i += 2) {
        const int high = hexValue(line[i]);
        const int low = i + 1 < length ? hexValue(line[i + 1]) : 0;
        out[n++] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return n;
}

bool downloadFirmware(CKeyboardUtil& transport, const char* text, int length, HWND window) {
    if (text == nullptr || length <= 0 || text[0] != kRecordStart) return false;
    const std::string_view all(text, strnlen(text, static_cast<std::size_t>(length)));
    const int records = countRecords(all);
    int sent = 0, last = 0;
    std::size_t pos = 0;
    while (pos < all.size()) {
        const auto cr = all.find(kCR, pos);
        const std::string_view line =
            all.substr(pos, cr == std::string_view::npos ? std::string_view::npos : cr - pos);
        pos = cr == std::string_view::npos ? all.size() : cr + 1;
        if (pos < all.size() && all[pos] == kLF) ++pos;
        if (line.empty()) return true;
        if (line.front() != kRecordStart) return false;
        // Report: 0x00, FIRMWARE_RECORD, the first 62 decoded bytes, zeros.
        Report report{};
        dataByte(report, 1) = FIRMWARE_RECORD;
        decodeFirmwareRecord(line.data() + 1, line.size() - 1,
                             &dataByte(report, kFirmwarePayloadOffset), kFirmwarePayloadMax);
        if (!transport.write(report.data(), kReportSize)) return false;
        sent += kProgressFull;
        const int value = sent / records;
        if (value > last) {
            if (window != nullptr)
                PostMessage(window, WM_JOB_PROGRESS, static_cast<WPARAM>(value), 0);
            last = value;
        }
    }
    return true;
}

}  // namespace zd30
