#pragma once
// Checking a firmware file before anything of it is sent: the file name must
// begin with the attached variant's prefix, and every record must be a whole
// Intel HEX record (":" and hex digit pairs: byte count, address, type, data,
// checksum) whose bytes sum to 0 modulo 256 and that fits one firmware report.

#include <filesystem>
#include <string>
#include <string_view>

namespace zd30::cli {

// Most bytes of a decoded record that one firmware report carries.
inline constexpr int kMaxRecordBytes = 62;

// The file name without folder and extension, as the prefix check sees it.
std::string firmware_title(const std::filesystem::path& path);

// Empty when the title of `path` begins with the firmware prefix of
// `device_type`; otherwise the reason it is refused.
std::string firmware_name_problem(const std::filesystem::path& path, int device_type);

// Empty when `record` (one line without its line end) is a valid record,
// otherwise what is wrong with it.
std::string record_problem(std::string_view record);

struct FirmwareText {
    std::string text;  // every record, each ended by CR LF, ready to stream
    int records = 0;
};

// Splits `content` into lines (LF or CR LF), skips empty lines, checks every
// record and joins them. Throws CommandFailure naming the first bad line.
FirmwareText checked_firmware_text(std::string_view content);

}  // namespace zd30::cli
