// The backlight image and the press counters.
#include <algorithm>
#include <cstring>

#include "hwi/CKeyboardDefine.h"

using namespace zd30;

namespace {

Report data_report(std::uint8_t code, const std::uint8_t* payload, std::size_t n) {
    Report report{};
    data_byte(report, 1) = code;
    data_byte(report, 2) = static_cast<std::uint8_t>(n);
    for (std::size_t i = 0; i < n; ++i) data_byte(report, kDataReportHeader + i) = payload[i];
    return report;
}

}  // namespace

bool CZD30::setKeyboardLightArea(const int* values) {
    for (std::size_t i = 0; i < light_.size(); ++i)
        light_[i] = static_cast<std::uint8_t>(values[i] & 0xFF);
    if (!transport_->write(command_report(LIGHT_WRITE_BEGIN).data(), kReportSize)) return false;
    for (std::size_t pos = 0; pos < light_.size();) {
        const std::size_t n = std::min(kDataReportPayloadMax, light_.size() - pos);
        if (!transport_->write(data_report(LIGHT_DATA, light_.data() + pos, n).data(), kReportSize))
            return false;
        pos += n;
    }
    return transport_->write(filler_report(BLOCK_TRANSFER_END, true).data(), kReportSize) &&
           transport_->confirm_delivery();
}

void CZD30::getKeyboardLightArea(int* values) const {
    std::copy(light_.begin(), light_.end(), values);
}

// Sends the command `request`, then copies the payload of every data report
// marked `marker` into image until BLOCK_TRANSFER_END. Bytes not sent keep
// their value. A data report that claims more payload than a report holds,
// or more than the image has room for, fails the read: nothing of it or
// after it is copied (it would land shifted), but the rest of the stream is
// still read to its end, so that it cannot answer the next request.
bool CZD30::read_data_reports(std::uint8_t request, std::uint8_t marker, std::uint8_t* image,
                              std::size_t image_size) {
    if (!transport_->send_request(command_report(request).data(), kReportSize)) return false;
    std::size_t pos = 0;
    bool malformed = false;
    for (int reports = 0; reports < kMaxBlockReadReports; ++reports) {
        ReportData data{};
        if (!receive(data)) return false;
        if (data[1] == BLOCK_TRANSFER_END) return !malformed;
        if (data[1] != marker || malformed) continue;
        const std::size_t n = data[2];
        if (n > kDataReportPayloadMax || n > image_size - pos) {
            malformed = true;
            continue;
        }
        std::memcpy(image + pos, data.data() + kDataReportHeader, n);
        pos += n;
    }
    return false;  // the keyboard never ended the stream
}

bool CZD30::readKeyLightFromDev() {
    return read_data_reports(LIGHT_READ_REQUEST, LIGHT_DATA, light_.data(), light_.size());
}

bool CZD30::read_press_counters() {
    return read_data_reports(COUNTER_READ_REQUEST, COUNTER_READ_REQUEST, counters_.data(),
                             counters_.size());
}

void CZD30::get_press_counters(int* counts) const {
    for (std::size_t k = 0; k < kCounterCount; ++k) {
        const std::uint8_t* b = counters_.data() + 4 * k;
        const std::uint32_t raw =
            b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        counts[k] = static_cast<std::int32_t>(raw);
    }
}
