/*
 * Wraps one owned HID connection as a report transport. write and read move single reports,
 * send_request first drains input already waiting so that the next read answers the new request,
 * and confirm_delivery closes a sequence of writes. CZD30Util opens its connection through a
 * backend and adds the version exchange, built from send_request followed by one read.
 */
#include "hwi/CKeyboardUtil.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "hwi/report_codes.h"
#include "hwi/reports.h"
#include "platform/encoding/ansi_text.h"

using namespace zd30;

CKeyboardUtil::CKeyboardUtil(std::unique_ptr<HidConnection> device)
    : device_(std::move(device)), read_timeout_ms_(hid_read_timeout_ms()) {}

CKeyboardUtil::~CKeyboardUtil() = default;

bool CKeyboardUtil::write(const unsigned char* report, unsigned length) {
    if (!device_ || report == nullptr) return false;
    return device_->write_report(report, length);
}

bool CKeyboardUtil::read(unsigned char* data, unsigned& length, unsigned /*wait_bound*/) {
    if (!device_ || data == nullptr) return false;
    std::array<unsigned char, kReportSize> report{};
    const long received = device_->read_report(report.data(), report.size(), read_timeout_ms_);
    if (received < 0) return false;
    // Byte 0 of the report is the report id, so the data bytes start at offset 1, and no more than
    // kReportDataSize bytes are copied even when length asks for more.
    const unsigned copied = std::min<unsigned>(length, kReportDataSize);
    std::memcpy(data, report.data() + 1, copied);
    // length becomes the larger of the requested count and the received data count: asking for 64
    // bytes after a 65-byte report arrived gives max(64, 64) = 64.
    length = std::max<unsigned>(length, received > 0 ? static_cast<unsigned>(received - 1) : 0u);
    return true;
}

bool CKeyboardUtil::send_request(const unsigned char* report, unsigned length) {
    if (!device_) return false;
    std::array<unsigned char, kReportSize> stale{};
    // Reads with a zero timeout drop whatever input is already queued. The loop stops at the first
    // read that returns a negative result, or after kMaxDiscardedReports reads.
    for (int i = 0; i < kMaxDiscardedReports; ++i) {
        if (device_->read_report(stale.data(), stale.size(), 0) < 0) break;
    }
    return write(report, length);
}

bool CKeyboardUtil::confirm_delivery() {
    return device_ && device_->confirm_delivery(read_timeout_ms_);
}

bool CKeyboardUtil::occupied() const { return device_ && device_->occupied(); }

bool CKeyboardUtil::connection_lost() const { return device_ && device_->lost(); }

CZD30Util::CZD30Util(HidBackend& backend, const HidInterface& iface)
    : CKeyboardUtil(backend.open(iface)), iface_(iface) {}

bool CZD30Util::request_version(wchar_t* text) {
    if (!send_request(command_report(VERSION_REQUEST).data(), kReportSize)) return false;
    ReportData reply{};
    unsigned length = kReportDataSize;
    if (!read(reply.data(), length, kReadWaitBound)) return false;
    // One character more than the text can fill, so that the converter's
    // terminator never takes the place of the 62nd character.
    std::array<wchar_t, kVersionTextBytes + 1> wide{};
    encoding::decode_ansi_text(reply.data() + kVersionTextOffset, kVersionTextBytes, wide.data(),
                               wide.size());
    // Exactly kVersionTextBytes characters are copied, so the extra element of wide never reaches
    // text; a shorter text is terminated only by the zeros that wide started with.
    std::copy_n(wide.data(), kVersionTextBytes, text);
    return true;
}
