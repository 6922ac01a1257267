// The job routines against the in-process keyboard.
#include "jobs/job_routines.h"

#include <gtest/gtest.h>

#include "fake_device_port.h"
#include "model/key_names.h"

namespace zd30::jobs {
namespace {

using testing::FakeDevicePort;

const model::KeyTables& tables() {
    static const model::KeyTables t = model::build_key_tables();
    return t;
}

// write(key, layer, ...) becomes "set layer key", and sets go out with layer 0 first. So key 5 on
// layer 0 comes before key 1 on layer 5, and one "write" closes the job.
TEST(WriteKeysTest, StoresEverySetKeyInOrderAndNeverKindZero) {
    KeyStore keys;
    keys.write(5, 0, {model::kKindSingle, 4, {}});
    keys.write(1, 5, {model::kKindMouse, 199, {}});
    keys.write(2, 0, {model::kKindNotSet, 9, {}});
    // Neither this key nor the kKindNotSet one above produces a "set".
    keys.write(0, 0, {model::kKindSingle, 9, {}});  // row 0 belongs to no key
    FakeDevicePort port;

    EXPECT_TRUE(write_keys(port, tables(), keys, nullptr));
    EXPECT_EQ(port.calls(), (std::vector<std::string>{"prepare", "set 0 5", "set 5 1", "write"}));
    EXPECT_EQ(port.stored.at({0, 5}), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(port.stored.at({5, 1}), (std::vector<int>{0, 2, 0x82, 0x82}));
}

TEST(WriteKeysTest, AFailedCallIsReported) {
    // "set" matches the logged "set 2 3" by its first word. Whichever call fails, the job still
    // runs through to "write" and then reports false.
    for (const char* failing : {"prepare", "set", "write"}) {
        KeyStore keys;
        keys.write(3, 2, {model::kKindSingle, 4, {}});
        FakeDevicePort port;
        port.failing = {failing};
        EXPECT_FALSE(write_keys(port, tables(), keys, nullptr)) << failing;
        EXPECT_EQ(port.calls().back(), "write") << "the write still runs after " << failing;
    }
}

TEST(ReadKeysTest, UpdatesEveryKeyOfEveryLayer) {
    FakeDevicePort port;
    port.stored[{0, 1}] = {0, 1, 110};
    port.stored[{5, 68}] = {0, 2, 0x82, 0x82};
    KeyStore keys;
    for (int layer = 0; layer < model::kLayerCount; ++layer) {
        for (int key = 1; key <= model::kKeyCount; ++key)
            keys.write(key, layer, {model::kKindSingle, 4, {}});
    }
    // Row 0 is given a kind here so the test can show read_keys leaves it as it was.
    keys.write(0, 0, {model::kKindSingle, 4, {}});

    EXPECT_TRUE(read_keys(port, tables(), keys, nullptr));
    EXPECT_EQ(keys.read(1, 0).kind, model::kKindMultimedia);
    EXPECT_EQ(keys.read(68, 5).code, 199);
    EXPECT_EQ(keys.read(2, 3).kind, model::kKindNotSet) << "a key the keyboard holds no codes for";
    EXPECT_EQ(keys.read(0, 0).kind, model::kKindSingle) << "row 0 is no key";
    EXPECT_EQ(port.calls().front(), "read");
    // One "read" exchange, then one "get" per key of every layer, 408 in all.
    EXPECT_EQ(port.calls().size(), 1u + 408u);
}

TEST(ReadKeysTest, AFailedExchangeIsReported) {
    FakeDevicePort port;
    port.failing = {"read"};
    KeyStore keys;
    EXPECT_FALSE(read_keys(port, tables(), keys, nullptr));
}

// Entry 0 is not sent. Entries 1 to 68 go out three ints each, so entry 1 fills light[0..2] and
// entry 68 fills the last three. Out-of-range values such as 300 and -1 pass through unchanged.
TEST(BacklightJobsTest, WriteSendsKeysOneToSixtyEightInTableOrder) {
    model::BacklightTable table;
    table.entries[0] = {7, 7, 7};
    table.entries[1] = {1, 2, 3};
    table.entries[68] = {300, -1, 255};
    FakeDevicePort port;
    EXPECT_TRUE(write_backlight(port, table));
    EXPECT_EQ(std::vector<int>(port.light.begin(), port.light.begin() + 3),
              (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(std::vector<int>(port.light.end() - 3, port.light.end()),
              (std::vector<int>{300, -1, 255}));
    port.failing = {"light-write"};
    EXPECT_FALSE(write_backlight(port, table));
}

TEST(BacklightJobsTest, ReadCopiesBackAndLeavesEntryZero) {
    FakeDevicePort port;
    // With light[i] = i, entry k reads back as 3(k-1) to 3(k-1)+2, so entry 68 gets 201, 202 and
    // 203.
    for (int i = 0; i < 204; ++i) port.light[i] = i;
    model::BacklightTable table;
    table.entries[0] = {9, 9, 9};
    EXPECT_TRUE(read_backlight(port, table));
    EXPECT_EQ(table.entries[0], (model::BacklightColour{9, 9, 9}));
    EXPECT_EQ(table.entries[1], (model::BacklightColour{0, 1, 2}));
    EXPECT_EQ(table.entries[68], (model::BacklightColour{201, 202, 203}));
    port.failing = {"light-read"};
    EXPECT_FALSE(read_backlight(port, table));
}

TEST(CounterJobTest, RanksTheMostAndLeastPressedKeys) {
    struct Case {
        const char* name;
        std::vector<int> counts;  // keys 1.. (others 0)
        int highest;
        int lowest;
    } cases[] = {
        {"first of equal maxima, smallest above zero", {5, 0, 9, 9, 2}, 3, 5},
        {"all zero", {}, -1, -1},
        {"only key 68", std::vector<int>(67, 0), -1, -1},
        {"first of equal minima", {4, 4, 6}, 3, 1},
        {"negative counts are not pressed", {-3, 0, 1}, 3, 3},
    };
    // Sixty-seven zeros and then 8 put the only press on key 68, making it both highest and
    // lowest.
    cases[2].counts.push_back(8);
    cases[2].highest = 68;
    cases[2].lowest = 68;
    for (const Case& c : cases) {
        FakeDevicePort port;
        std::copy(c.counts.begin(), c.counts.end(), port.counts.begin());
        // Starts from the unread state, so the test sees what read_counters fills in.
        model::PressCounters counters = model::unread_press_counters();
        EXPECT_TRUE(read_counters(port, counters)) << c.name;
        EXPECT_EQ(counters[model::kCounterHighestKey], c.highest) << c.name;
        EXPECT_EQ(counters[model::kCounterLowestKey], c.lowest) << c.name;
        // Counter slot 1 holds key 1's count, which is the first int the keyboard returns.
        EXPECT_EQ(counters[1], port.counts[0]) << c.name;
    }
}

TEST(CounterJobTest, AFailedReadIsReported) {
    FakeDevicePort port;
    port.failing = {"counters"};
    model::PressCounters counters = model::unread_press_counters();
    EXPECT_FALSE(read_counters(port, counters));
}

}  // namespace
}  // namespace zd30::jobs
