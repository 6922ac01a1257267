// The backlight image and the press counters.
#include <algorithm>
#include <cstring>

#include "hwi/CKeyboardDefine.h"

using namespace zd30;

namespace {

Report dataReport(std::uint8_t code, const std::uint8_t* payload, std::size_t n) {
    Report report{};
    dataByte(report, 1) = code;
    dataByte(report, 2) = static_cast<std::uint8_t>(n);
    for (std::size_t i = 0; i < n; ++i) dataByte(report, kDataReportHeader + i) = payload[i];
    return report;
}

}  // namespace

bool CZD30::setKeyboardLightArea(const int* values) {
    for (std::size_t i = 0; i < m_light.size(); ++i)
        m_light[i] = static_cast<std::uint8_t>(values[i] & 0xFF);
    if (!m_transport->write(commandReport(LIGHT_WRITE_BEGIN).data(), kReportSize)) return false;
    for (std::size_t pos = 0; pos < m_light.size();) {
        const std::size_t n = std::min(kDataReportPayloadMax, m_light.size() - pos);
        if (!m_transport->write(dataReport(LIGHT_DATA, m_light.data() + pos, n).data(),
                                kReportSize))
            return false;
        pos += n;
    }
    return m_transport->write(fillerReport(BLOCK_TRANSFER_END, true).data(), kReportSize);
}

void CZD30::getKeyboardLightArea(int* values) const {
    std::copy(m_light.begin(), m_light.end(), values);
}

// Sends the command `request`, then copies the payload of every data report
// marked `marker` into image until BLOCK_TRANSFER_END. Payload beyond the
// image is dropped; bytes not sent keep their value.
bool CZD30::readDataReports(std::uint8_t request, std::uint8_t marker, std::uint8_t* image,
                            std::size_t imageSize) {
    if (!m_transport->sendRequest(commandReport(request).data(), kReportSize)) return false;
    std::size_t pos = 0;
    for (int reports = 0; reports < kMaxBlockReadReports; ++reports) {
        ReportData data{};
        if (!receive(data)) return false;
        if (data[1] == BLOCK_TRANSFER_END) return true;
        if (data[1] != marker) continue;
        // A length beyond what a report holds is cut to the report.
        const std::size_t n = std::min<std::size_t>(data[2], kDataReportPayloadMax);
        const std::size_t fits = pos < imageSize ? std::min(n, imageSize - pos) : 0;
        if (fits > 0) std::memcpy(image + pos, data.data() + kDataReportHeader, fits);
        pos += n;
    }
    return false;  // the keyboard never ended the stream
}

bool CZD30::readKeyLightFromDev() {
    return readDataReports(LIGHT_READ_REQUEST, LIGHT_DATA, m_light.data(), m_light.size());
}

bool CZD30::readPressCounters() {
    return readDataReports(COUNTER_READ_REQUEST, COUNTER_READ_REQUEST, m_counters.data(),
                           m_counters.size());
}

void CZD30::getPressCounters(int* counts) const {
    for (std::size_t k = 0; k < kCounterCount; ++k) {
        const std::uint8_t* b = m_counters.data() + 4 * k;
        const std::uint32_t raw =
            b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        counts[k] = static_cast<std::int32_t>(raw);
    }
}
