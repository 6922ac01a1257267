#include "hwi/CKeyboardUtil.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "hwi/ansi_text.h"
#include "hwi/report_codes.h"
#include "hwi/reports.h"

using namespace zd30;

CKeyboardUtil::CKeyboardUtil(std::unique_ptr<HidConnection> device)
    : m_device(std::move(device)), m_readTimeoutMs(hidReadTimeoutMs()) {}

CKeyboardUtil::~CKeyboardUtil() = default;

bool CKeyboardUtil::write(const unsigned char* report, unsigned length) {
    if (!m_device || report == nullptr) return false;
    return m_device->writeReport(report, length);
}

bool CKeyboardUtil::read(unsigned char* data, unsigned& length, unsigned /*waitBound*/) {
    if (!m_device || data == nullptr) return false;
    std::array<unsigned char, kReportSize> report{};
    const long received = m_device->readReport(report.data(), report.size(), m_readTimeoutMs);
    if (received < 0) return false;
    const unsigned copied = std::min<unsigned>(length, kReportDataSize);
    std::memcpy(data, report.data() + 1, copied);
    length = std::max<unsigned>(length, received > 0 ? static_cast<unsigned>(received - 1) : 0u);
    return true;
}

bool CKeyboardUtil::sendRequest(const unsigned char* report, unsigned length) {
    if (!m_device) return false;
    std::array<unsigned char, kReportSize> stale{};
    for (int i = 0; i < kMaxDiscardedReports; ++i) {
        if (m_device->readReport(stale.data(), stale.size(), 0) < 0) break;
    }
    return write(report, length);
}

CZD30Util::CZD30Util(HidBackend& backend, const HidInterface& iface)
    : CKeyboardUtil(backend.open(iface)) {}

bool CZD30Util::requestVersion(wchar_t* text) {
    if (!sendRequest(commandReport(VERSION_REQUEST).data(), kReportSize)) return false;
    ReportData reply{};
    unsigned length = kReportDataSize;
    if (!read(reply.data(), length, kReadWaitBound)) return false;
    decodeAnsiText(reply.data() + kVersionTextOffset, kVersionTextBytes, text, kVersionTextBytes);
    return true;
}
