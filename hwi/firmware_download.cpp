/*
 * Streams a firmware text of ':'-prefixed hexadecimal record lines to the keyboard, one output
 * report per line. download_firmware counts the records first for the progress divisor, then
 * splits the text at CR, decodes each line with decode_firmware_record into a report, writes it
 * through the transport and posts progress scaled to 150. After the last line confirm_delivery
 * decides the result.
 */
#include "hwi/firmware_download.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "hwi/reports.h"

namespace zd30 {

namespace {

constexpr char kRecordStart = ':';
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr int kProgressFull = 150;

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Number of records for the progress divisor: one per CR, plus a last
// record that has no CR after it.
int count_records(std::string_view text) {
    // "AB\r\nCD\r\nEF" has 2 CRs and tail "EF", giving 3; "AB\r\nCD\r\n" leaves only "\n",
    // dropped, giving 2.
    const int crs = static_cast<int>(std::count(text.begin(), text.end(), kCarriageReturn));
    const auto last_cr = text.rfind(kCarriageReturn);
    std::string_view tail = last_cr == std::string_view::npos ? text : text.substr(last_cr + 1);
    if (!tail.empty() && tail.front() == kLineFeed) tail.remove_prefix(1);
    return crs + (tail.empty() ? 0 : 1);
}

}  // namespace

std::size_t decode_firmware_record(const char* line, std::size_t length, std::uint8_t* out,
                                   std::size_t capacity) {
    std::size_t n = 0;
    // Steps two characters per byte; pairs beyond capacity are ignored.
    for (std::size_t i = 0; i < length && line[i] != kLineFeed && n < capacity; i += 2) {
        const int high = hex_value(line[i]);
        // An odd last digit pairs with 0: "A" decodes to 0xA0.
        const int low = i + 1 < length ? hex_value(line[i + 1]) : 0;
        out[n++] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return n;
}

bool download_firmware(CKeyboardUtil& transport, const char* text, int length, HWND window) {
    if (text == nullptr || length <= 0 || text[0] != kRecordStart) return false;
    // strnlen bounds by length, so a text without a zero byte is used up to length.
    const std::string_view all(text, strnlen(text, static_cast<std::size_t>(length)));
    const int records = count_records(all);
    int sent = 0, last = 0;
    std::size_t pos = 0;
    while (pos < all.size()) {
        const auto cr = all.find(kCarriageReturn, pos);
        const std::string_view line =
            all.substr(pos, cr == std::string_view::npos ? std::string_view::npos : cr - pos);
        pos = cr == std::string_view::npos ? all.size() : cr + 1;
        if (pos < all.size() && all[pos] == kLineFeed) ++pos;
        // An empty line, as in "\r\r", skips the rest of the text and goes straight to the
        // delivery check.
        if (line.empty()) break;  // an empty line ends the text
        if (line.front() != kRecordStart) return false;
        // Report: 0x00, FIRMWARE_RECORD, the first 62 decoded bytes, zeros.
        Report report{};
        data_byte(report, 1) = FIRMWARE_RECORD;
        decode_firmware_record(line.data() + 1, line.size() - 1,
                               &data_byte(report, kFirmwarePayloadOffset), kFirmwarePayloadMax);
        if (!transport.write(report.data(), kReportSize)) return false;
        sent += kProgressFull;
        // records is at least 1 since the text starts with ':'. With 4 records the values are 37,
        // 75, 112, 150.
        const int value = sent / records;
        // Only a larger whole number is posted, so records sharing a quotient post once.
        if (value > last) {
            if (window != nullptr)
                PostMessage(window, WM_JOB_PROGRESS, static_cast<WPARAM>(value), 0);
            last = value;
        }
    }
    return transport.confirm_delivery();
}

}  // namespace zd30
