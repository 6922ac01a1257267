// The library against the simulated keyboard, over the socket transport.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <map>
#include <vector>

#include "platform/messages/messages.h"
#include "sim/sim_state_file.h"
#include "sim_fixture.h"

using namespace zd30;
using namespace zd30::test;

namespace {

// Default server options with only the variant changed.
sim::ServerOptions variant(int n) {
    sim::ServerOptions options;
    options.variant = n;
    return options;
}

TEST(AgainstSimulator, DetectsEachVariantBehindTheOtherInterfaces) {
    for (int v = 1; v <= 4; ++v) {
        // A fresh simulator for each variant; DetectDeviceType must report the number the
        // simulator was given.
        SimulatedKeyboard sim(variant(v));
        auto hwi = sim.device();
        EXPECT_TRUE(hwi->DetectDevice());
        EXPECT_EQ(hwi->DetectDeviceType(), v);
    }
}

TEST(AgainstSimulator, OpensProbesTheVersionAndScansAgainAfterClosing) {
    // Held in a unique_ptr so the test can destroy it partway through to stand for unplugging.
    auto sim = std::make_unique<SimulatedKeyboard>(variant(2));
    auto hwi = sim->device();
    ASSERT_TRUE(hwi->__createDev());
    // A second open on a device that is already open succeeds without scanning again.
    ASSERT_TRUE(hwi->__createDev());
    wchar_t text[64] = {};
    ASSERT_TRUE(hwi->ReadKeyboardVersion(text));
    EXPECT_EQ(std::wstring(text), L"93TK SIM 1.2");
    EXPECT_EQ(std::wstring(hwi->getHardwareVersion()), L"93TK SIM 1.2");
    sim.reset();  // unplugged
    EXPECT_FALSE(hwi->ReadKeyboardVersion(text)) << "the open device is gone";
    EXPECT_TRUE(hwi->__createDev()) << "still open: no scan";
    hwi->__closeDev();
    // After the close, an open scans again and finds no keyboard, because the simulator is gone.
    EXPECT_FALSE(hwi->__createDev()) << "closing then opening scans again";
    EXPECT_FALSE(hwi->DetectDevice());
}

// Builds a definition beginning with a six-value header in which index 1 is play_mode, index 3 is
// mode and index 5 is the entry count. Each entry adds 4 + i % 100, and mode 1 also adds a delay
// of i * 37 % 65536. macro(2, 1, 2) gives {2, 2, 5, 1, 30, 2, 4, 0, 5, 37}.
std::vector<int> macro(int play_mode, int mode, int entries) {
    std::vector<int> array{2, play_mode, 5, mode, 30, entries};
    for (int i = 0; i < entries; ++i) {
        array.push_back(4 + i % 100);
        if (mode == 1) array.push_back(i * 37 % 65536);
    }
    return array;
}

// The array getKeyConfiguration gives for a definition set from `array`.
std::vector<int> expected_back(std::vector<int> array) {
    // Taken by value so the table stays as written. The example macro(2, 1, 2) comes back without
    // its last delay, as {2, 2, 5, 1, 30, 2, 4, 0, 5}.
    if (array[0] == 2 && array[3] == 1 && array[5] > 0)
        array.pop_back();  // the last delay is absent
    return array;
}

TEST(AgainstSimulator, AKeyTableWrittenThenReadBackGivesTheSameArrays) {
    SimulatedKeyboard sim(variant(4));
    // Keys are (layer, key) pairs, within layers 0 to 5 and keys 1 to 68 as read back below.
    std::map<std::pair<int, int>, std::vector<int>> table = {
        {{0, 1}, {0, 1, 0x29}},
        {{0, 5}, {0, 2, 0x82, 0x82}},
        {{1, 68}, {1, 0x1234, 3, 4, 5, 6}},
        {{2, 10}, macro(0, 0, 53)},
        {{3, 11}, macro(1, 0, 54)},
        {{4, 12}, macro(2, 1, 14)},
        {{5, 13}, macro(0, 1, 799)},
        {{5, 14}, {0, 6, 1, 2, 3, 4, 5, 6}},
    };
    int progress_messages = 0;
    // Every message posted to the window is counted, whatever its parameters.
    HWND window = register_message_target([&](UINT, WPARAM, LPARAM) { ++progress_messages; });
    auto reader = sim.device();
    ASSERT_TRUE(reader->__createDev());
    ASSERT_TRUE(reader->prepare());
    for (auto& [where, array] : table)
        ASSERT_TRUE(reader->setKeyConfiguration(where.first, where.second, array.data(),
                                                int(array.size())));
    ASSERT_TRUE(reader->writeKeyConfigurationToDev(window));
    // The write of this table sends exactly 408 progress messages; the read below sends one per
    // record, which is 8 here.
    EXPECT_EQ(progress_messages, 408);
    progress_messages = 0;
    // prepare is called again before the read, as it was before the set calls.
    ASSERT_TRUE(reader->prepare());
    ASSERT_TRUE(reader->readKeyDefinationFromDev(window));
    EXPECT_EQ(progress_messages, int(table.size())) << "one progress message per record received";
    unregister_message_target(window);
    // Large enough for the longest definition, macro(0, 1, 799), which holds 6 + 2 * 799 = 1604
    // values.
    std::vector<int> out(4096);
    for (int layer = 0; layer < 6; ++layer) {
        for (int key = 1; key <= 68; ++key) {
            ASSERT_TRUE(reader->getKeyConfiguration(layer, key, out.data(), int(out.size())));
            auto it = table.find({layer, key});
            if (it == table.end()) {
                // A slot that was never set must read back with 0 at index 1.
                EXPECT_EQ(out[1], 0) << layer << "/" << key;
                continue;
            }
            const auto expected = expected_back(it->second);
            // Only the expected length is compared, so whatever getKeyConfiguration leaves after
            // it is ignored.
            EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + long(expected.size())), expected)
                << layer << "/" << key;
        }
    }
}

TEST(AgainstSimulator, BacklightAndCountersComeBackAsSent) {
    sim::KeyboardState state;
    // Both extremes of a signed 32-bit counter are seeded to show that sign and range survive the
    // transfer.
    state.counters[0] = INT32_MAX;
    state.counters[1] = INT32_MIN;
    state.counters[67] = 12345;
    SimulatedKeyboard sim(variant(1), {}, state);
    auto hwi = sim.device();
    ASSERT_TRUE(hwi->__createDev());
    int light[204], back[204] = {};
    // Values 0 to 255 repeat along the 204 entries; entry 40, for example, is 280 % 256 = 24.
    for (int i = 0; i < 204; ++i) light[i] = (i * 7) % 256;
    ASSERT_TRUE(hwi->setKeyboardLightArea(light));
    wchar_t version[64];
    ASSERT_TRUE(hwi->ReadKeyboardVersion(version));  // the keyboard has handled the write
    hwi->__closeDev();
    ASSERT_TRUE(hwi->__createDev());  // a fresh, zero image
    ASSERT_TRUE(hwi->readKeyLightFromDev());
    ASSERT_TRUE(hwi->getKeyboardLightArea(back));
    EXPECT_EQ(std::vector<int>(back, back + 204), std::vector<int>(light, light + 204));
    int counts[68] = {};
    ASSERT_TRUE(hwi->getPressCounterFromDev(counts));
    EXPECT_EQ(counts[0], INT32_MAX);
    EXPECT_EQ(counts[1], INT32_MIN);
    // Counter 2 was never seeded and must read 0.
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[67], 12345);
}

TEST(AgainstSimulator, FirmwareRecordsAreCheckedAndSummed) {
    SimulatedKeyboard sim(variant(3));
    auto hwi = sim.device();
    ASSERT_TRUE(hwi->__createDev());
    // Only data bytes of records with a correct checksum are summed: 16 + 16 = 32. The bad record
    // still counts as a record, and the end record carries no data.
    std::string text =
        ":10010000214601360121470136007EFE09D2190140\r\n"  // 16 data bytes, good
        ":100110002146017E17C20001FF5F16002148011928\r\n"  // 16 data bytes, good
        ":0400000001020304F0\r\n"                          // bad checksum
        ":00000001FF\r\n";                                 // end of file record
    ASSERT_TRUE(hwi->WriteFirmwareToKeyboard(text.data(), int(text.size()), nullptr));
    wchar_t version[64];
    ASSERT_TRUE(hwi->ReadKeyboardVersion(version));  // every record has been handled by now
    // Stopping the simulator first means the firmware counters are read after its keyboard has
    // finished changing them.
    sim.stop();
    EXPECT_EQ(sim.keyboard().firmware().records, 4);
    EXPECT_EQ(sim.keyboard().firmware().bytes, 32);
    EXPECT_EQ(sim.keyboard().firmware().bad_records, 1);
}

TEST(AgainstSimulator, TheStateFileKeepsTheConfigurationAcrossRestarts) {
    const auto file =
        std::filesystem::temp_directory_path() / ("93tksim-state-" + std::to_string(::getpid()));
    // Removes any file left by an earlier run with the same name, so the first simulator starts
    // from a fresh state.
    std::filesystem::remove(file);
    auto options = variant(1);
    options.state_file = file.string();
    auto original = macro(1, 1, 20);
    {
        SimulatedKeyboard sim(options);
        auto hwi = sim.device();
        ASSERT_TRUE(hwi->__createDev());
        ASSERT_TRUE(hwi->setKeyConfiguration(3, 30, original.data(), int(original.size())));
        ASSERT_TRUE(hwi->writeKeyConfigurationToDev(nullptr));
        int light[204] = {};
        light[5] = 200;
        ASSERT_TRUE(hwi->setKeyboardLightArea(light));
        wchar_t version[64];
        ASSERT_TRUE(hwi->ReadKeyboardVersion(version));  // the writes have been handled
    }
    sim::KeyboardState state;
    std::string error;
    ASSERT_TRUE(sim::load_state(file.string(), state, error)) << error;
    // The restarted simulator receives only what load_state read from the file.
    SimulatedKeyboard restarted(options, {}, state);
    auto hwi = restarted.device();
    ASSERT_TRUE(hwi->__createDev());
    ASSERT_TRUE(hwi->readKeyDefinationFromDev(nullptr));
    ASSERT_TRUE(hwi->readKeyLightFromDev());
    std::vector<int> out(100);
    ASSERT_TRUE(hwi->getKeyConfiguration(3, 30, out.data(), 100));
    const auto expected = expected_back(original);
    EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + long(expected.size())), expected);
    int light[204];
    hwi->getKeyboardLightArea(light);
    EXPECT_EQ(light[5], 200);
    std::filesystem::remove(file);
}

// Every fault ends every exchange in bounded time, with false where the
// exchange did not complete, and without harm to the image.
TEST(AgainstSimulator, FaultsEndInBoundedTimeWithFalse) {
    struct Case {
        const char* name;
        sim::ServerOptions options;
        sim::ReplyFaults faults;
        bool version_answered;  // the fault spares the version request
    };
    std::vector<Case> cases;
    // Each case starts from variant 1 and applies its own change. version_answered defaults to
    // false: the fault is expected to stop the version request too.
    auto add = [&](const char* name, auto change, sim::ReplyFaults faults = {},
                   bool version_answered = false) {
        auto options = variant(1);
        change(options);
        cases.push_back({name, options, faults, version_answered});
    };
    add("stop answering", [](auto& o) { o.stop_after = 0; });
    add("unplug", [](auto& o) { o.unplug_after = 1; });
    add(
        "hang up", [](auto& o) { o.hang_up_after = 1; }, {}, true);
    add("refuse", [](auto& o) { o.refuse = true; });
    add(
        "endless", [](auto&) {}, sim::ReplyFaults{.garbage = false, .endless = true}, true);
    for (auto& c : cases) {
        SimulatedKeyboard sim(c.options, c.faults);
        auto hwi = sim.device();
        ASSERT_TRUE(hwi->__createDev()) << c.name;
        // The limit covers all four exchanges together, so no exchange may wait out repeated
        // retries.
        const auto start = std::chrono::steady_clock::now();
        int counts[68];
        wchar_t text[64];
        EXPECT_EQ(hwi->ReadKeyboardVersion(text), c.version_answered) << c.name;
        EXPECT_FALSE(hwi->readKeyDefinationFromDev(nullptr)) << c.name;
        EXPECT_FALSE(hwi->readKeyLightFromDev()) << c.name;
        EXPECT_FALSE(hwi->getPressCounterFromDev(counts)) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.name;
    }
}

// Out-of-range key records are skipped; a data report that claims more than
// a report holds fails its read and leaves the image as it was.
TEST(AgainstSimulator, GarbageKeyRecordsAreSkippedAndMalformedDataFailsTheRead) {
    // In garbage mode the simulator sends junk key records, over-long data reports and a
    // 62-character version text.
    SimulatedKeyboard sim(variant(1), sim::ReplyFaults{.garbage = true, .endless = false});
    auto hwi = sim.device();
    ASSERT_TRUE(hwi->__createDev());
    int array[] = {0, 1, 0x2A};
    ASSERT_TRUE(hwi->setKeyConfiguration(0, 1, array, 3));
    ASSERT_TRUE(hwi->writeKeyConfigurationToDev(nullptr));
    ASSERT_TRUE(hwi->prepare());
    ASSERT_TRUE(hwi->readKeyDefinationFromDev(nullptr));
    int out[64];
    for (int layer = 0; layer < 6; ++layer)
        for (int key = 1; key <= 68; ++key) {
            ASSERT_TRUE(hwi->getKeyConfiguration(layer, key, out, 64));
            // Only slot 0/1 was written, so its three values must come back and every other slot
            // must stay empty in spite of the junk records.
            if (layer == 0 && key == 1) {
                EXPECT_EQ(std::vector<int>(out, out + 3), std::vector<int>(array, array + 3));
            } else {
                EXPECT_EQ(out[1], 0) << "junk reached slot " << layer << "/" << key;
            }
        }
    // The light read fails, and the light image must still be all zeros afterwards.
    EXPECT_FALSE(hwi->readKeyLightFromDev());
    int light[204];
    ASSERT_TRUE(hwi->getKeyboardLightArea(light));
    EXPECT_EQ(std::vector<int>(light, light + 204), std::vector<int>(204, 0));
    int counts[68];
    EXPECT_FALSE(hwi->getPressCounterFromDev(counts));
    EXPECT_EQ(std::vector<int>(counts, counts + 68), std::vector<int>(68, 0));
    EXPECT_FALSE(hwi->connection_lost()) << "a keyboard that sends junk is still there";
    wchar_t text[63] = {};  // a full 62-character text and room for its end
    ASSERT_TRUE(hwi->ReadKeyboardVersion(text));
    EXPECT_EQ(std::wstring(text), std::wstring(62, L'X'));
}

// A firmware text of `records` good records.
std::string firmware_text(int records) {
    std::string text;
    // Every record is the same single line.
    for (int i = 0; i < records; ++i) text += ":0400000001020304F2\r\n";
    return text;
}

// The keyboard goes away after N reports of a write, N close to its end: the
// reports after N were accepted by the socket but never reached it. Each
// write fails and the connection counts as lost, in every run.
TEST(AgainstSimulator, AWriteCutShortByAnUnplugFailsHoweverCloseToItsEnd) {
    // The firmware write sends one report per record, so it sends 300 reports here.
    constexpr int kFirmwareRecords = 300;
    const struct Write {
        const char* name;
        int reports;  // reports the whole write sends
        bool (*run)(CZD30HWI&);
    } writes[] = {
        {"keys", 1 + 408 + 1,
         [](CZD30HWI& hwi) { return hwi.writeKeyConfigurationToDev(nullptr); }},
        {"backlight", 6,
         [](CZD30HWI& hwi) {
             int light[204] = {};
             return hwi.setKeyboardLightArea(light);
         }},
        {"firmware", kFirmwareRecords,
         [](CZD30HWI& hwi) {
             std::string text = firmware_text(kFirmwareRecords);
             return hwi.WriteFirmwareToKeyboard(text.data(), int(text.size()), nullptr);
         }},
    };
    for (const Write& write : writes) {
        for (const int missing : {1, 2, 5}) {
            // For keys the cuts are 409, 408 and 405, for backlight 5, 4 and 1, and for firmware
            // 299, 298 and 295. The guard skips any cut that would leave no report.
            const int cut = write.reports - missing;
            if (cut < 1) continue;
            // Three runs for each cut, because the claim must hold in every run and not only in a
            // lucky one.
            for (int run = 0; run < 3; ++run) {
                SCOPED_TRACE(std::string(write.name) + " unplugged after " + std::to_string(cut) +
                             " reports, run " + std::to_string(run));
                auto options = variant(3);
                options.unplug_after = cut;
                SimulatedKeyboard sim(options);
                auto hwi = sim.device();
                ASSERT_TRUE(hwi->__createDev());
                EXPECT_FALSE(write.run(*hwi));
                EXPECT_TRUE(hwi->connection_lost());
            }
        }
    }
}

// The keyboard's end of the connection breaks, its files stay: the write
// fails, the connection is lost, and so is every later exchange, at once.
TEST(AgainstSimulator, ABrokenConnectionIsALostKeyboard) {
    auto options = variant(3);
    // The connection breaks after three reports, early in the key write.
    options.hang_up_after = 3;
    SimulatedKeyboard sim(options);
    auto hwi = sim.device();
    ASSERT_TRUE(hwi->__createDev());
    EXPECT_FALSE(hwi->writeKeyConfigurationToDev(nullptr));
    EXPECT_TRUE(hwi->connection_lost());
    // The device is still listed, but the open connection stays lost.
    EXPECT_TRUE(hwi->DetectDevice()) << "still listed";
    const auto start = std::chrono::steady_clock::now();
    int counts[68];
    EXPECT_FALSE(hwi->getPressCounterFromDev(counts));
    EXPECT_FALSE(hwi->readKeyLightFromDev());
    // Within 150 ms, these failures cannot have waited out a read timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    hwi->__closeDev();
    // Closing clears the lost state.
    EXPECT_FALSE(hwi->connection_lost()) << "closed: nothing is open to be lost";
}

TEST(AgainstSimulator, ASlowKeyboardIsStillServedWithinTheTimeout) {
    auto options = variant(1);
    // A 20 ms delay per reply, well under the tests' 200 ms read timeout.
    options.slow_ms = 20;
    SimulatedKeyboard sim(options);
    auto hwi = sim.device();
    ASSERT_TRUE(hwi->__createDev());
    int light[204] = {};
    EXPECT_TRUE(hwi->readKeyLightFromDev());
    EXPECT_TRUE(hwi->getKeyboardLightArea(light));
    wchar_t text[64];
    EXPECT_TRUE(hwi->ReadKeyboardVersion(text));
}

TEST(AgainstSimulator, AKeyboardSlowerThanTheTimeoutFailsTheRead) {
    auto options = variant(1);
    options.slow_ms = 600;  // the tests' read timeout is 200 ms
    SimulatedKeyboard sim(options);
    auto hwi = sim.device();
    ASSERT_TRUE(hwi->__createDev());
    wchar_t text[64];
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(hwi->ReadKeyboardVersion(text));
    // The bound shows that the read gives up at its timeout and does not wait for the 600 ms
    // reply.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(550));
}

}  // namespace
