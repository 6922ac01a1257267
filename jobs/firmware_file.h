#pragma once
// Checking a firmware file before anything of it is sent: the file name must
// begin with the attached variant's prefix, and every record must be a whole
// Intel HEX record (":" and hex digit pairs: byte count, address, type 00 to
// 05, data, checksum) whose bytes sum to 0 modulo 256 and that fits one
// firmware report.
// Plain C++, shared by 93TKCTL and the firmware window.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zd30::jobs {

// Most bytes of a decoded record that one firmware report carries.
inline constexpr int kMaxRecordBytes = 62;

// Largest file read_firmware_file accepts; a firmware text of some thousand
// records is a few hundred kilobytes.
inline constexpr std::size_t kMaxFirmwareFileBytes = 16 * 1024 * 1024;

// The file name without folder and extension, as the prefix check sees it.
std::string firmware_title(const std::filesystem::path& path);

// True when the title of `path` begins with the firmware prefix of
// `device_type` (the prefix at its first character).
bool firmware_name_matches(const std::filesystem::path& path, int device_type);

// Empty when `record` (one line without its line end) is a valid record,
// otherwise what is wrong with it.
std::string record_problem(std::string_view record);

// A firmware file's content after the check.
struct FirmwareText {
    std::string text;     // every record, each ended by CR LF, ready to stream
    int records = 0;      // how many records `text` holds
    int bad_line = 0;     // the first refused line (from 1); 0 when no line was refused
    std::string problem;  // why the file is refused; empty when it may be sent

    bool ok() const { return problem.empty(); }
};

// Splits `content` into lines (LF or CR LF), skips empty lines, checks every
// record and joins them. A bad record gives its line and problem (and no
// text); a content without records is refused too.
FirmwareText check_firmware_text(std::string_view content);

// Reads the whole file into `content`. False, with the reason in `error`
// (the system's text: "No such file or directory", ...), when it cannot be
// opened or read, is a folder, or is larger than kMaxFirmwareFileBytes.
bool read_firmware_file(const std::filesystem::path& path, std::string& content,
                        std::string& error);

}  // namespace zd30::jobs
