// The keyboard side on its own, and its state files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "sim/sim_keyboard.h"
#include "sim/sim_state_file.h"

using namespace zd30;
using namespace zd30::sim;

namespace {

// Only byte 1 carries the command code and every other byte stays zero, so the keyboard sees a
// bare command with no payload.
Data command(std::uint8_t code) {
    Data d{};
    d[1] = code;
    return d;
}

// A write is opened and one data block with 0x04 at byte 6 is sent. A read before the end report
// still gives a single reply, so the table stays untouched. After the end report, the read gives
// two replies: the stored block, with 0x04 back at byte 6, and then an end report.
TEST(SimKeyboard, OnlyACompleteKeyWriteReachesTheTable) {
    SimKeyboard keyboard(1, "v");
    keyboard.handle(command(KEY_WRITE_BEGIN));
    keyboard.handle(Data{0x00, 0xF0, 1, 1, 0, 1, 0x04});
    ASSERT_TRUE(keyboard.handle(command(KEY_READ_REQUEST)).size() == 1)
        << "an unfinished write is not visible";
    // The end report is every byte 0xF6 except byte 0, which is zero. The later read must echo it
    // as its second reply.
    Data end;
    end.fill(0xF6);
    end[0] = 0;
    keyboard.handle(end);
    EXPECT_EQ(keyboard.state().keys.size(), 1u);
    const auto replies = keyboard.handle(command(KEY_READ_REQUEST));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0][6], 0x04);
    EXPECT_EQ(replies[1][0], 0xF6);
}

// take_changed reads and clears: it is true once after the end report closes the write, and false
// on the call after that.
TEST(SimKeyboard, ACompletedWriteIsReportedAsAChangeOnce) {
    SimKeyboard keyboard(1, "v");
    keyboard.handle(command(KEY_WRITE_BEGIN));
    EXPECT_FALSE(keyboard.take_changed()) << "an open write changes nothing yet";
    Data end;
    end.fill(0xF6);
    end[0] = 0;
    keyboard.handle(end);
    EXPECT_TRUE(keyboard.take_changed());
    EXPECT_FALSE(keyboard.take_changed());
}

// Each case is a raw Intel HEX record: a count, two address bytes, a type, data and a checksum. It
// is valid when all its bytes sum to zero modulo 256. For example 0x02 + 0x12 + 0x34 + 0xB8 =
// 0x100, so that record is valid, while 0xB9 leaves 1.
TEST(SimKeyboard, IntelHexChecksums) {
    const struct {
        std::vector<std::uint8_t> bytes;
        bool valid;
    } cases[] = {
        {{0x00, 0x00, 0x00, 0x01, 0xFF}, true},
        {{0x02, 0x00, 0x00, 0x00, 0x12, 0x34, 0xB8}, true},
        {{0x02, 0x00, 0x00, 0x00, 0x12, 0x34, 0xB9}, false},
        {{0x40, 0x00, 0x00, 0x00}, false},  // longer than what arrived
    };
    // The last case claims 0x40 data bytes but only four bytes arrived, so the length is checked
    // against the size passed in.
    for (const auto& c : cases)
        EXPECT_EQ(intel_hex_record_valid(c.bytes.data(), c.bytes.size()), c.valid);
}

// A scratch file that is removed when the test ends.
class SimStateFile : public ::testing::Test {
protected:
    // std::filesystem::remove returns false, without throwing, when the file was never written, as
    // in AMissingFileIsAFreshKeyboard.
    void TearDown() override { std::filesystem::remove(file_); }

    // Every test of the fixture uses this same per-process name, so TearDown must remove it or the
    // next test would find an old file.
    const std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                        ("93tksim-statefile-" + std::to_string(::getpid()));
};

TEST_F(SimStateFile, KeepsTheWholeState) {
    const std::string file = file_.string();
    KeyboardState state;
    state.light[7] = 99;
    state.counters[3] = -4;
    // A key entry holds a byte vector, and the round trip must give it back byte for byte, along
    // with the light and counter arrays.
    state.keys[17] = std::vector<std::uint8_t>(128, 0xAB);
    std::string error;
    ASSERT_TRUE(save_state(file, state, error)) << error;
    KeyboardState loaded;
    ASSERT_TRUE(load_state(file, loaded, error)) << error;
    EXPECT_EQ(loaded.light, state.light);
    EXPECT_EQ(loaded.counters, state.counters);
    EXPECT_EQ(loaded.keys, state.keys);
}

TEST_F(SimStateFile, RefusesAFileThatIsNoStateFile) {
    std::ofstream(file_) << "hello\n";
    KeyboardState loaded;
    std::string error;
    EXPECT_FALSE(load_state(file_.string(), loaded, error));
    EXPECT_NE(error.find("not a 93TKSIM state file"), std::string::npos);
}

// Hex fields are pairs of hex digits and nothing else: a sign or a space
// that a number reader would take is a damaged file.
TEST(SimStateText, RefusesLinesThatAreNotExactlyTheirFormat) {
    // These are the exact lengths a light line and one key block need. The cases below keep these
    // lengths but put "-1" or "+f" in the first byte, which a number reader would accept.
    const std::string light(2 * kBacklightImageSize, '0');
    const std::string block(2 * kReportDataSize, 'a');
    const struct {
        std::string line;
        bool valid;
    } cases[] = {
        {"light " + light, true},
        {"light -1" + light.substr(2), false},
        {"light +f" + light.substr(2), false},
        {"light " + light.substr(2), false},  // one byte short
        {"key 0 " + block, true},
        {"key 407 " + block + block, true},
        {"key 408 " + block, false},
        {"key 3 " + block.substr(2) + "-1", false},
        {"key 3 " + block.substr(2), false},  // not whole blocks
        {"counters 1 2 3", false},
        {"", true},
        {"bogus", false},
    };
    for (const auto& c : cases) {
        KeyboardState state;
        int bad_line = 0;
        EXPECT_EQ(parse_state("93TKSIM-STATE 1\n" + c.line + "\n", state, bad_line), c.valid)
            << c.line.substr(0, 20);
        if (!c.valid) EXPECT_EQ(bad_line, 2);
    }
}

// A missing file is not an error: load_state succeeds and resets the state, so light[0] goes back
// from 1 to 0.
TEST_F(SimStateFile, AMissingFileIsAFreshKeyboard) {
    KeyboardState loaded;
    loaded.light[0] = 1;
    std::string error;
    EXPECT_TRUE(load_state(file_.string(), loaded, error));
    EXPECT_EQ(loaded.light[0], 0);
}

// Both "key count" and "key=count" forms are read, and a blank line is skipped. Key 1 lands in
// counters[0] and key 68 in counters[67], so key 69 is past the 68 counters and is refused.
TEST_F(SimStateFile, CountersFilesAddCountsAndRefuseKeysOutOfRange) {
    std::ofstream(file_) << "1 5\n68=7\n\n";
    KeyboardState counted;
    std::string error;
    ASSERT_TRUE(load_counters(file_.string(), counted, error)) << error;
    EXPECT_EQ(counted.counters[0], 5);
    EXPECT_EQ(counted.counters[67], 7);
    // std::ofstream truncates by default, so this replaces the earlier content.
    std::ofstream(file_) << "69 1\n";
    EXPECT_FALSE(load_counters(file_.string(), counted, error));
}

}  // namespace
