// Building blocks for reports: whole 65-byte reports as sent and the 64
// data bytes as received.
#pragma once

#include <array>
#include <cstdint>

#include "hwi/report_codes.h"

namespace zd30 {

using Report = std::array<std::uint8_t, kReportSize>;          // report id + 64 data bytes
using ReportData = std::array<std::uint8_t, kReportDataSize>;  // data bytes 0..63

// Data byte k of a report being built.
inline std::uint8_t& data_byte(Report& report, std::size_t k) { return report[k + 1]; }

// A command report: data byte 0 = 0, data byte 1 = code, the rest 0.
inline Report command_report(std::uint8_t code) {
    Report report{};
    data_byte(report, 1) = code;
    return report;
}

// A report whose data bytes 1..63 are all `filler` (data byte 0 stays 0),
// the end report of a key write (0xF6) or of a backlight write (0xE6 also in
// data byte 0 when whole_data is set).
inline Report filler_report(std::uint8_t filler, bool whole_data) {
    Report report{};
    for (std::size_t k = whole_data ? 0 : 1; k < kReportDataSize; ++k)
        data_byte(report, k) = filler;
    return report;
}

// The report that carries 64 data bytes.
inline Report report_of(const std::uint8_t* data) {
    Report report{};
    for (std::size_t k = 0; k < kReportDataSize; ++k) data_byte(report, k) = data[k];
    return report;
}

}  // namespace zd30
