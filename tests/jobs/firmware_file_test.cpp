// Firmware files are checked whole before anything is sent.
#include "jobs/firmware_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zd30::jobs {
namespace {

// A valid record is a colon followed by an even run of hex digits in either case. Its byte count
// must match the data, its type must run from 00 to 05, and its checksum must bring the sum of all
// bytes to zero mod 256. For ":0400000001020304F2" the bytes before the checksum sum to 0x0E, and
// 0xF2 makes 0x100.
TEST(FirmwareFileTest, RecordsAreCheckedFieldByField) {
    struct Case {
        const char* record;
        bool valid;
    } cases[] = {
        {":00000001FF", true},
        {":0400000001020304F2", true},
        {":0400000001020304f2", true},   // lower-case digits
        {":00000001FE", false},          // checksum
        {"00000001FF", false},           // no colon
        {":00000001F", false},           // odd digit count
        {":0000G001FF", false},          // not hex
        {":000001FF", false},            // too short
        {":0500000001020304F1", false},  // byte count says 5, holds 4
        {":020000040800F2", true},       // type 04, extended linear address
        {":0400000501020304ED", true},   // type 05, start linear address
        {":00000006FA", false},          // type 06 is no Intel HEX type
        {":00000010F0", false},          // nor is 10
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(record_problem(c.record).empty(), c.valid) << c.record;
    }
    // A bad type's message quotes the type as written and the allowed range.
    EXPECT_EQ(record_problem(":00000006FA"), "record type 06 is not an Intel HEX type (00 to 05)");
}

TEST(FirmwareFileTest, ARecordTooLongForOneReportIsRefused) {
    // 58 data bytes make 63 record bytes; one report carries 62.
    std::string record = ":3A000000" + std::string(58 * 2, '0');
    // Every byte other than the count is zero, so the sum is just 0x3A. The checksum is then (256
    // - 58) = 198 = C6, which is valid, and only the length can cause the refusal.
    int sum = 0x3A;
    char checksum[3];
    std::snprintf(checksum, sizeof checksum, "%02X", (256 - sum % 256) % 256);
    EXPECT_FALSE(record_problem(record + checksum).empty());
}

TEST(FirmwareFileTest, TextIsRejoinedWithCrLfAndBlankLinesDropped) {
    // Both "\n" and "\r\n" end a line. Empty lines are dropped, and each kept record is ended with
    // "\r\n".
    const FirmwareText text = check_firmware_text(":0400000001020304F2\n\n:00000001FF\r\n\r\n");
    EXPECT_TRUE(text.ok()) << text.problem;
    EXPECT_EQ(text.records, 2);
    EXPECT_EQ(text.text, ":0400000001020304F2\r\n:00000001FF\r\n");
}

TEST(FirmwareFileTest, OneBadRecordRefusesTheWholeFileNamingItsLine) {
    // The second record's checksum, F3, is one above the correct F2. bad_line counts input lines
    // from 1.
    const FirmwareText text =
        check_firmware_text(":0400000001020304F2\r\n:0400000001020304F3\r\n:00000001FF\r\n");
    EXPECT_FALSE(text.ok());
    EXPECT_EQ(text.bad_line, 2);
    EXPECT_NE(text.problem.find("checksum"), std::string::npos) << text.problem;
    EXPECT_TRUE(text.text.empty()) << "nothing of a refused file is ready to send";
}

// With no record, no line is to blame, so bad_line stays 0.
TEST(FirmwareFileTest, AFileWithoutRecordsIsRefused) {
    for (const char* content : {"", "\r\n\r\n"}) {
        const FirmwareText text = check_firmware_text(content);
        EXPECT_FALSE(text.ok());
        EXPECT_EQ(text.bad_line, 0);
    }
}

TEST(FirmwareFileTest, ReadingGivesTheContentOrTheSystemsReason) {
    // The process id in the folder name keeps parallel test runs from sharing files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("firmware-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "93TK(S)_1.bin", std::ios::binary) << ":00000001FF\r\n";
    std::string content;
    std::string error;
    ASSERT_TRUE(read_firmware_file(dir / "93TK(S)_1.bin", content, error)) << error;
    EXPECT_EQ(content, ":00000001FF\r\n");
    EXPECT_FALSE(read_firmware_file(dir / "93TK(S)_missing.bin", content, error));
    // A missing file gives the system's own message, and content is emptied rather than keeping
    // the earlier read.
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_TRUE(content.empty());
    EXPECT_FALSE(read_firmware_file(dir, content, error)) << "a folder is no firmware file";
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

// Only the file name is matched, from its first character. Type 3 wants "93TK(S)_", so
// "93TK(S)BLe_" fails at the eighth character; type 4 wants "93TK(TCLR)_".
TEST(FirmwareFileTest, FileNameMustBeginWithTheVariantPrefix) {
    struct Case {
        const char* path;
        int type;
        bool accepted;
    } cases[] = {
        {.path = "/tmp/93TK(S)_v2.bin", .type = 3, .accepted = true},
        {.path = "93TK(S)BLe_v2.bin", .type = 3, .accepted = false},
        // The prefix must stand at the start of the name.
        {.path = "/fw/new93TK(S)_v2.bin", .type = 3, .accepted = false},
        // The folder does not count.
        {.path = "/93TK(S)_dir/other.bin", .type = 3, .accepted = false},
        // No keyboard type: the variant-1 prefix.
        {.path = "93TK(TCLR)BLe_1.bin", .type = 0, .accepted = true},
        {.path = "93TK(TCLR)_1.bin", .type = 4, .accepted = true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firmware_name_matches(c.path, c.type), c.accepted) << c.path;
    }
}

}  // namespace
}  // namespace zd30::jobs
