/*
 * Checks a firmware file before it is sent: record_problem decodes one line into bytes and tests
 * its mark, digit pairs, length, byte count, record type and checksum. check_firmware_text applies
 * it to each non-empty line, stops at the first bad one and otherwise joins the records with CR LF
 * endings. read_firmware_file loads the raw file under a size cap. Callers read, then check, then
 * send the joined text.
 */
#include "jobs/firmware_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "hwi/device_types.h"

namespace zd30::jobs {
namespace {

constexpr char kRecordMark = ':';
// Byte count, two address bytes, record type and checksum.
constexpr int kRecordOverhead = 5;
constexpr int kRecordTypeByte = 3;
// Intel HEX record types: data, end of file, extended segment address, start
// segment address, extended linear address, start linear address.
constexpr int kLastRecordType = 0x05;
constexpr std::string_view kLineEnd = "\r\n";

// Gives -1 for anything that is not a hex digit, in either case.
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

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string firmware_title(const std::filesystem::path& path) { return path.stem().string(); }

bool firmware_name_matches(const std::filesystem::path& path, int device_type) {
    return firmware_title(path).starts_with(firmware_prefix(device_type));
}

std::string record_problem(std::string_view record) {
    if (record.empty() || record.front() != kRecordMark) return "a record must start with \":\"";
    const std::string_view digits = record.substr(1);
    // The even length is tested first, so digits[i + 1] is always in range in the loop.
    if (digits.size() % 2 != 0) return "odd number of hex digits";
    // Refused before decoding: 62 bytes are 124 hex digits.
    if (digits.size() / 2 > static_cast<std::size_t>(kMaxRecordBytes))
        return "record longer than " + std::to_string(kMaxRecordBytes) + " bytes";
    std::vector<int> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = hex_value(digits[i]);
        const int low = hex_value(digits[i + 1]);
        if (high < 0 || low < 0) return "not a hex digit";
        bytes.push_back(high * 16 + low);
    }
    const int size = static_cast<int>(bytes.size());
    if (size < kRecordOverhead) return "record too short";
    // For ":00000001FF" the bytes are 00 00 00 01 FF: size 5, count 0 = 5 - 5, type 01, and the
    // sum 0x100 is 0 modulo 256.
    if (bytes[0] != size - kRecordOverhead) return "byte count does not match the record's length";
    if (bytes[kRecordTypeByte] > kLastRecordType) {
        // Two hex digits and the terminator fit, since a byte is at most FF.
        char type[3];
        std::snprintf(type, sizeof type, "%02X", bytes[kRecordTypeByte]);
        return "record type " + std::string(type) + " is not an Intel HEX type (00 to 05)";
    }
    int sum = 0;
    for (int b : bytes) sum += b;
    if (sum % 256 != 0) return "checksum mismatch";
    return {};
}

FirmwareText check_firmware_text(std::string_view content) {
    FirmwareText out;
    int line_number = 0;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        const std::string_view line = without_cr(content.substr(0, end));
        // A last line without LF is taken whole and the loop ends.
        content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
        // Blank lines are counted too, so bad_line is the line number an editor shows.
        ++line_number;
        if (line.empty()) continue;
        std::string problem = record_problem(line);
        if (!problem.empty()) {
            FirmwareText refused;
            refused.bad_line = line_number;
            refused.problem = std::move(problem);
            // A refused file keeps no text and a record count of 0.
            return refused;
        }
        out.text.append(line).append(kLineEnd);
        ++out.records;
    }
    if (out.records == 0) out.problem = "the firmware file holds no records";
    return out;
}

bool read_firmware_file(const std::filesystem::path& path, std::string& content,
                        std::string& error) {
    content.clear();
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        // Tested before appending, so content never exceeds the cap.
        if (content.size() + n > kMaxFirmwareFileBytes) {
            error = "larger than " + std::to_string(kMaxFirmwareFileBytes / (1024 * 1024)) +
                    " MiB, not a firmware file";
            content.clear();
            return false;
        }
        content.append(buffer, n);
        // A short read means end of file or an error; ferror below tells them apart.
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) {
        error = std::strerror(errno);
        content.clear();
        return false;
    }
    return true;
}

}  // namespace zd30::jobs
