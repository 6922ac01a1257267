#include "cli/firmware_file.h"

#include <vector>

#include "cli/command_failure.h"
#include "hwi/device_types.h"

namespace zd30::cli {
namespace {

constexpr char kRecordMark = ':';
// Byte count, two address bytes, record type and checksum.
constexpr int kRecordOverhead = 5;
constexpr std::string_view kLineEnd = "\r\n";

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view without_cr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

std::string firmware_title(const std::filesystem::path& path) { return path.stem().string(); }

std::string firmware_name_problem(const std::filesystem::path& path, int device_type) {
    const std::string_view prefix = firmware_prefix(device_type);
    if (firmware_title(path).starts_with(prefix)) return {};
    return "the firmware does not match: its file name must begin with \"" + std::string(prefix) +
           "\" for the attached " + std::string(variant_name(device_type));
}

std::string record_problem(std::string_view record) {
    if (record.empty() || record.front() != kRecordMark) return "a record must start with \":\"";
    const std::string_view digits = record.substr(1);
    if (digits.size() % 2 != 0) return "odd number of hex digits";
    std::vector<int> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = hex_value(digits[i]);
        const int low = hex_value(digits[i + 1]);
        if (high < 0 || low < 0) return "not a hex digit";
        bytes.push_back(high * 16 + low);
    }
    const int size = static_cast<int>(bytes.size());
    if (size < kRecordOverhead) return "record too short";
    if (size > kMaxRecordBytes)
        return "record longer than " + std::to_string(kMaxRecordBytes) + " bytes";
    if (bytes[0] != size - kRecordOverhead) return "byte count does not match the record's length";
    int sum = 0;
    for (int b : bytes) sum += b;
    if (sum % 256 != 0) return "checksum mismatch";
    return {};
}

FirmwareText checked_firmware_text(std::string_view content) {
    FirmwareText out;
    int line_number = 0;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        const std::string_view line = without_cr(content.substr(0, end));
        content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
        ++line_number;
        if (line.empty()) continue;
        const std::string problem = record_problem(line);
        if (!problem.empty()) {
            throw CommandFailure("bad firmware record on line " + std::to_string(line_number) +
                                 ": " + problem + "; nothing was sent");
        }
        out.text.append(line).append(kLineEnd);
        ++out.records;
    }
    if (out.records == 0)
        throw CommandFailure("the firmware file holds no records; nothing was sent");
    return out;
}

}  // namespace zd30::cli
