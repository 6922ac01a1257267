/*
 * Checks conversion of key definitions between int arrays and 64-byte wire blocks, and the device
 * object's table transfers. Each block starts 0x00 0xF0, then layer plus one, then key. A table
 * write sends 0xF1, the slot records of six layers of 68 keys, and an end report. A read sends
 * 0xF2 and takes replies until one has 0xF6 in byte 0, posting WM_JOB_PROGRESS for each stored
 * slot.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "fake_hid.h"
#include "hwi/CKeyDefine.h"
#include "hwi/CZD30HWI.h"
#include "platform/messages/messages.h"

using namespace zd30;
using namespace zd30::test;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The first encode call, with no buffer, only stores the byte count in size; the second fills a
// buffer of that size. Layer 5 key 68 lands as 0x06 0x44.
Bytes encode(std::vector<int> array, int layer = 0, int key = 5) {
    auto definition =
        key_define_from_array(layer, key, array.data(), static_cast<int>(array.size()));
    EXPECT_NE(definition, nullptr);
    if (!definition) return {};
    int size = -1;
    definition->encode(nullptr, 64, size);
    Bytes out(static_cast<std::size_t>(size), 0);
    definition->encode(out.data(), 64, size);
    return out;
}

Bytes block(std::initializer_list<int> start) {
    Bytes b(64, 0);
    std::size_t i = 0;
    for (int v : start) b[i++] = static_cast<std::uint8_t>(v);
    return b;
}

// The array holds kind 2, play mode, 3, mode, 0x0102 and the entry count. Each entry then adds a
// code from 0x10 and, in mode 1, a delay from 1000.
std::vector<int> macro_array(int play_mode, int mode, int entries) {
    std::vector<int> array{2, play_mode, 3, mode, 0x0102, entries};
    for (int i = 0; i < entries; ++i) {
        array.push_back(0x10 + i);
        if (mode == 1) array.push_back(1000 + i);
    }
    return array;
}

// Kind 0 puts count and codes from byte 5. Kind 1 puts a two-byte value in bytes 5-6 before them,
// and with count 0 stops after the kind byte.
TEST(KeyRecordEncoding, NormalAndContinuousMatchTheWireLayout) {
    EXPECT_EQ(encode({0, 2, 0x82, 0x82}), block({0x00, 0xF0, 0x01, 0x05, 0x00, 0x02, 0x82, 0x82}));
    EXPECT_EQ(encode({1, 0x1234, 2, 4, 5}),
              block({0x00, 0xF0, 0x01, 0x05, 0x01, 0x12, 0x34, 0x02, 0x04, 0x05}));
    EXPECT_EQ(encode({1, 0x1234, 0}), block({0x00, 0xF0, 0x01, 0x05, 0x01}))
        << "no codes: the value is not sent";
    EXPECT_EQ(encode({0, 0}, 5, 68), block({0x00, 0xF0, 0x06, 0x44, 0x00, 0x00}));
}

// Every block repeats an 11-byte header whose bytes 9-10 give the payload length in bytes, leaving
// 53 payload bytes per block. Mode 0 uses one byte per entry and mode 1 uses four, so 53 and 54
// entries take one and two blocks, as do 13 entries (52 bytes) and 14 (56). Zero entries send no
// block.
TEST(KeyRecordEncoding, MacrosSplitTheirPayloadIntoBlocksBehindOneHeader) {
    const struct {
        int mode, entries, blocks, payload;
    } cases[] = {{.mode = 0, .entries = 0, .blocks = 0, .payload = 0},
                 {.mode = 0, .entries = 1, .blocks = 1, .payload = 1},
                 {.mode = 0, .entries = 53, .blocks = 1, .payload = 53},
                 {.mode = 0, .entries = 54, .blocks = 2, .payload = 54},
                 {.mode = 1, .entries = 13, .blocks = 1, .payload = 52},
                 {.mode = 1, .entries = 14, .blocks = 2, .payload = 56}};
    for (const auto& c : cases) {
        const Bytes wire = encode(macro_array(1, c.mode, c.entries));
        ASSERT_EQ(wire.size(), std::size_t(64 * c.blocks)) << c.mode << "/" << c.entries;
        Bytes payload;
        for (int b = 0; b < c.blocks; ++b) {
            const std::uint8_t* blk = wire.data() + 64 * b;
            const Bytes header(blk, blk + 11);
            EXPECT_EQ(header,
                      (Bytes{0x00, 0xF0, 0x01, 0x05, 0x03, 0x03, std::uint8_t(c.mode), 0x01, 0x02,
                             std::uint8_t(c.payload >> 8), std::uint8_t(c.payload & 0xFF)}));
            payload.insert(payload.end(), blk + 11, blk + 64);
        }
        Bytes expected;
        for (int i = 0; i < c.entries; ++i) {
            expected.push_back(std::uint8_t(0x10 + i));
            if (c.mode == 1)
                expected.insert(expected.end(), {0xC8, std::uint8_t((1000 + i) >> 8),
                                                 std::uint8_t((1000 + i) & 0xFF)});
        }
        expected.resize(payload.size(), 0);  // the last block is zero-padded
        EXPECT_EQ(payload, expected) << c.mode << "/" << c.entries;
    }
}

// A normal block has room for 58 codes after its 6 header bytes, so a count of 200 is sent as 58.
TEST(KeyRecordEncoding, CountsBeyondWhatTheWireHoldsAreCutNotOverrun) {
    std::vector<int> normal{0, 200};
    normal.resize(202, 0x04);
    const Bytes wire = encode(normal);
    ASSERT_EQ(wire.size(), 64u);
    EXPECT_EQ(wire[5], 58);
    // A count larger than the array reads only what the array holds.
    EXPECT_EQ(encode({0, 1000, 7}), block({0x00, 0xF0, 0x01, 0x05, 0x00, 0x01, 0x07}));
}

// Kind 3 or play mode 3 yields null.
TEST(KeyRecordEncoding, ArraysOfAnUnknownKindOrPlayModeBuildNoDefinition) {
    int unknown[] = {3, 1, 2};
    EXPECT_EQ(key_define_from_array(0, 1, unknown, 3), nullptr);
    int bad_play_mode[] = {2, 3, 1, 0, 0, 0};
    EXPECT_EQ(key_define_from_array(0, 1, bad_play_mode, 6), nullptr);
}

// In this received macro record, payload byte n, counted across blocks, holds n, so block b starts
// at 53 × b.
Bytes macro_record(int mode, int total, int blocks) {
    Bytes record;
    for (int b = 0; b < blocks; ++b) {
        Bytes blk =
            block({0x00, 0xF0, 0x02, 0x07, 0x04, 0x05, mode, 0x00, 0x64, total >> 8, total & 0xFF});
        for (int i = 11; i < 64; ++i) blk[i] = std::uint8_t(b * 53 + i - 11);
        record.insert(record.end(), blk.begin(), blk.end());
    }
    return record;
}

// Byte 4 of 0x04 reads back as kind 2 and play mode 2, and a length of 12 bytes is three entries.
// That makes 11 ints, with the third delay dropped, so index 11 keeps -1.
TEST(KeyRecordDecoding, MacrosComeBackAsArraysWithTheLastDelayLeftOut) {
    // Mode 1, three entries: codes at 0, 4, 8; delays from bytes 2-3 and 6-7.
    const Bytes record = macro_record(1, 12, 1);
    auto definition = key_define_from_record(record.data(), 64);
    ASSERT_NE(definition, nullptr);
    std::vector<int> array(20, -1);
    ASSERT_TRUE(definition->to_array(array.data(), 20));
    EXPECT_EQ(std::vector<int>(array.begin(), array.begin() + 12),
              (std::vector<int>{2, 2, 5, 1, 100, 3, 0, 0x0203, 4, 0x0607, 8, -1}));
    EXPECT_FALSE(definition->to_array(array.data(), 10)) << "needs 11 ints";
}

// The array needs 6 + 65535 ints. Codes past payload byte 52 read as 0, and room for only 65536
// ints makes to_array fail.
TEST(KeyRecordDecoding, AHeaderThatPromisesMoreThanArrivedReadsZeros) {
    const Bytes record = macro_record(0, 0xFFFF, 1);  // 65535 entries announced, one block sent
    auto definition = key_define_from_record(record.data(), 64);
    ASSERT_NE(definition, nullptr);
    std::vector<int> array(70000, -1);
    ASSERT_TRUE(definition->to_array(array.data(), 70000));
    EXPECT_EQ(array[5], 0xFFFF);
    EXPECT_EQ(array[6], 0);
    EXPECT_EQ(array[6 + 52], 52);
    EXPECT_EQ(array[6 + 53], 0);
    std::vector<int> small(65536, -1);
    EXPECT_FALSE(definition->to_array(small.data(), 65536)) << "never writes past the capacity";
}

TEST(KeyRecordDecoding, ANormalCountBeyondTheBlockIsCutToIt) {
    Bytes normal = block({0x00, 0xF0, 0x01, 0x01, 0x00, 0xFF});
    auto definition = key_define_from_record(normal.data(), 64);
    ASSERT_NE(definition, nullptr);
    std::vector<int> array(300, -1);
    ASSERT_TRUE(definition->to_array(array.data(), 300));
    EXPECT_EQ(array[1], 58);
}

// A device object open on a fake keyboard, with a message target that
// collects progress.
class KeyTransfer : public ::testing::Test {
protected:
    // The target's callback requires WM_JOB_PROGRESS with an LPARAM of 0 and keeps each WPARAM in
    // order.
    void SetUp() override {
        backend_ = std::make_shared<FakeBackend>(std::vector<std::wstring>{kKeyboardPath});
        hwi_ = std::make_unique<CZD30HWI>(backend_);
        ASSERT_TRUE(hwi_->__createDev());
        window_ = register_message_target([this](UINT msg, WPARAM w, LPARAM l) {
            EXPECT_EQ(msg, WM_JOB_PROGRESS);
            EXPECT_EQ(l, 0);
            progress_.push_back(static_cast<int>(w));
        });
    }
    // The callback captures this fixture, so the target is removed before the fixture goes.
    void TearDown() override { unregister_message_target(window_); }
    FakeDevice& device() { return *backend_->device(); }

    std::shared_ptr<FakeBackend> backend_;
    std::unique_ptr<CZD30HWI> hwi_;
    HWND window_ = nullptr;
    std::vector<int> progress_;
};

// There are 410 writes: the 0xF1 report, 408 slot records and the end report. Slot s carries layer
// s / 68 + 1 and key s % 68 + 1, so slot 137 is 0x03 0x02. The end report's data is 0 followed by
// 0xF6. Progress gives slot indexes 0 to 407.
TEST_F(KeyTransfer, APreparedTableIsWrittenAsBeginEmptyRecordsInSlotOrderAndEnd) {
    ASSERT_TRUE(hwi_->prepare());
    ASSERT_TRUE(hwi_->writeKeyConfigurationToDev(window_));
    ASSERT_EQ(device().written.size(), 410u);
    EXPECT_EQ(device().data(0), (ReportData{0x00, 0xF1}));
    for (int slot = 0; slot < 408; ++slot) {
        ReportData expected{0x00, 0xF0, std::uint8_t(slot / 68 + 1), std::uint8_t(slot % 68 + 1)};
        ASSERT_EQ(device().data(1 + slot), expected) << slot;
        EXPECT_EQ(device().written[1 + slot][0], 0) << "report id";
    }
    ReportData end;
    end.fill(0xF6);
    end[0] = 0;
    EXPECT_EQ(device().data(409), end);
    std::vector<int> slots(408);
    std::iota(slots.begin(), slots.end(), 0);
    EXPECT_EQ(progress_, slots);
}

// Slot 0 holds an empty macro and sends nothing, so later slots shift down one report. Slot 138
// (layer 2 key 3) fills reports 138 and 139, the second starting with entry 53, and slot 139
// follows as report 140.
TEST_F(KeyTransfer, MultiBlockMacrosTravelBlockByBlockAndEmptyMacrosNotAtAll) {
    auto two_blocks = macro_array(0, 0, 54), empty = macro_array(2, 1, 0);
    ASSERT_TRUE(hwi_->setKeyConfiguration(2, 3, two_blocks.data(), int(two_blocks.size())));
    ASSERT_TRUE(hwi_->setKeyConfiguration(0, 1, empty.data(), int(empty.size())));
    ASSERT_TRUE(hwi_->writeKeyConfigurationToDev(nullptr));
    EXPECT_EQ(device().written.size(), 410u);  // +1 for the second block, -1 for the empty macro
    const int slot = 2 * 68 + 2;
    EXPECT_EQ(device().data(slot - 1)[3], 2) << "slot 0 sends nothing, so slot 137 is report 137";
    EXPECT_EQ(device().data(slot)[3], 3);
    EXPECT_EQ(device().data(slot)[4], 2);
    EXPECT_EQ(device().data(slot + 1)[3], 3);
    EXPECT_EQ(device().data(slot + 1)[11], 0x10 + 53);
    EXPECT_EQ(device().data(slot + 2)[3], 4);
}

// The 0xF1 report and slots 0-3 go out, and the sixth write fails. Progress has four entries and
// no end report follows.
TEST_F(KeyTransfer, AFailedWriteStopsAtOnceWithFalse) {
    device().fail_write_at = 5;
    EXPECT_FALSE(hwi_->writeKeyConfigurationToDev(window_));
    EXPECT_EQ(device().written.size(), 5u);
    EXPECT_EQ(progress_.size(), 4u);
}

// The 0xF2 request is the first write, so nothing is stored and no progress is posted.
TEST_F(KeyTransfer, AReadWhoseRequestCannotBeSentFails) {
    device().fail_write_at = 0;
    EXPECT_FALSE(hwi_->readKeyDefinationFromDev(window_));
    EXPECT_TRUE(progress_.empty());
}

// Records with layer byte 0 or 7, key 69, kind 5, or no 0xF0 are skipped. Layer 0 key 1 (slot 0)
// and the macro for layer 1 key 7 (slot 74, 56 bytes in mode 1, so 14 entries) are stored. The
// 0xF6 report ends the read, and layer 5 key 68 keeps its earlier definition.
TEST_F(KeyTransfer, AReadStoresValidRecordsIgnoresTheRestAndEndsOnF6InByteZero) {
    auto normal = [](int layer_number, int key, int kind, int code) {
        return ReportData{0x00,
                          0xF0,
                          std::uint8_t(layer_number),
                          std::uint8_t(key),
                          std::uint8_t(kind),
                          1,
                          std::uint8_t(code)};
    };
    int before[] = {0, 1, 0x29};
    ASSERT_TRUE(hwi_->setKeyConfiguration(5, 68, before, 3));
    device().reply(normal(1, 1, 0, 0x04));
    device().reply(normal(0, 1, 0, 0x05));  // layer out of range
    device().reply(normal(7, 1, 0, 0x05));
    device().reply(normal(1, 69, 0, 0x05));      // key out of range
    device().reply(normal(1, 2, 5, 0x05));       // kind out of range
    device().reply(ReportData{0x00, 0x77});      // not a record
    const Bytes macro = macro_record(1, 56, 2);  // two blocks, layer 2 key 7
    ReportData first, second;
    std::copy_n(macro.begin(), 64, first.begin());
    std::copy_n(macro.begin() + 64, 64, second.begin());
    device().reply(first);
    device().reply(second);
    device().reply(ReportData{0xF6, 0xF0, 1, 3, 0, 1, 9});  // ends although it looks like a record
    device().reply(normal(1, 3, 0, 0x09));
    ASSERT_TRUE(hwi_->readKeyDefinationFromDev(window_));
    EXPECT_EQ(device().written.size(), 1u);
    EXPECT_EQ(device().data(0), (ReportData{0x00, 0xF2}));
    EXPECT_EQ(progress_, (std::vector<int>{0, 68 + 6}));
    int out[64];
    ASSERT_TRUE(hwi_->getKeyConfiguration(0, 1, out, 64));
    EXPECT_EQ(std::vector<int>(out, out + 3), (std::vector<int>{0, 1, 4}));
    ASSERT_TRUE(hwi_->getKeyConfiguration(1, 7, out, 64));
    EXPECT_EQ(out[5], 14);
    ASSERT_TRUE(hwi_->getKeyConfiguration(0, 3, out, 64));
    EXPECT_EQ(out[1], 0) << "the record after the end was not read";
    ASSERT_TRUE(hwi_->getKeyConfiguration(5, 68, out, 64));
    EXPECT_EQ(out[2], 0x29) << "slots the keyboard does not send keep their definition";
}

// The read gives up with over 4000 replies still queued. A flood of reports lacking 0xF0 also ends
// in false.
TEST_F(KeyTransfer, AStreamThatNeverEndsFailsAfterABoundedNumberOfReports) {
    for (int i = 0; i < 5000; ++i) device().reply(ReportData{0x00, 0xF0, 1, 1, 0, 0});
    EXPECT_FALSE(hwi_->readKeyDefinationFromDev(nullptr));
    EXPECT_GT(device().replies.size(), 4000u) << "stopped reading long before the flood ended";
    device().replies.clear();
    for (int i = 0; i < 5000; ++i) device().reply(ReportData{0x00, 0x01});
    EXPECT_FALSE(hwi_->readKeyDefinationFromDev(nullptr));
}

// The fake returns -1 on every read, as for a timeout.
TEST_F(KeyTransfer, AReadWithoutAnyReplyFails) {
    EXPECT_FALSE(hwi_->readKeyDefinationFromDev(nullptr));
}

}  // namespace
