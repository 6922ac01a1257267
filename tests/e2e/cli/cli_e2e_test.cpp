// 93TKCTL against 93TKSIM through the socket directory: what is written comes
// back after a simulator restart, counters and firmware reach the user, and
// every broken keyboard gives a clear error and a non-zero exit.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "hwi/CZD30HWI.h"
#include "hwi/hid_socket_dir.h"
#include "model/configuration.h"
#include "model/key_names.h"
#include "model/sequence_limits.h"
#include "profile/profile_file.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace zd30::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using model::ItemList;
using test_support::ChildProcess;
using test_support::read_file;
using test_support::RunResult;

// The directory of the built programs comes from ZD30_BIN_DIR, fixed when this test is compiled.
const std::string kBin = ZD30_BIN_DIR;
const std::string kCtl = kBin + "/93TKCTL";
const std::string kSim = kBin + "/93TKSIM";
constexpr int kVariant = 3;  // 93TK(S)

ItemList list_of(std::initializer_list<std::wstring> texts) {
    ItemList list;
    for (const std::wstring& t : texts) list.append(t);
    return list;
}

// Overwrites all three parts of the slot; the default empty sequence clears whatever list the
// factory keymap left there.
void put(model::Configuration& c, int key, int layer, int kind, int code, ItemList sequence = {}) {
    const int slot = model::slot_index(key, layer);
    c.kinds[slot] = kind;
    c.codes[slot] = code;
    c.sequences[slot] = std::move(sequence);
}

// A recorded macro: press and release of each key with delays between.
ItemList recorded_macro(const std::vector<std::wstring>& keys, int delay) {
    ItemList list;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) list.append(model::delay_entry(delay + static_cast<int>(i)));
        list.append(keys[i] + L" Down");
        list.append(model::delay_entry(delay));
        list.append(keys[i] + L" UP");
    }
    return list;
}

// Factory keys plus one of every kind of assignment, long macros included.
model::Configuration varied_configuration() {
    model::Configuration c;
    // Starting from the variant's factory keymap means every slot not overridden below still holds
    // an assignment to compare.
    model::reset_to_defaults(c, kVariant);
    // Key 1 on layer 0 and key 68 on layer 5 are set to nothing, so empty assignments must also
    // survive the round trip.
    put(c, 1, 0, model::kKindNotSet, 0);
    put(c, 2, 1, model::kKindMouse, model::kCodeLeftDoubleClick);
    put(c, 3, 2, model::kKindMultimedia, 110);
    put(c, 4, 3, model::kKindCombo, 0, list_of({L"A", L"S", L"D"}));
    ItemList emulation = list_of({L"Q", L"W", L"E"});
    emulation.delay = 250;
    put(c, 5, 4, model::kKindEmulation, 0, emulation);
    ItemList short_macro = recorded_macro({L"A", L"B"}, 50);
    short_macro.cycles = 3;
    put(c, 6, 5, model::kKindMacro, 0, short_macro);
    // Eight keys at 1000 ms give 8 × 3 + 7 = 31 entries, the long macro here.
    ItemList held = recorded_macro({L"Z", L"X", L"C", L"V", L"B", L"N", L"M", L"K"}, 1000);
    held.play_mode = model::kPlayModeWhileHeld;
    put(c, 7, 0, model::kKindMacro, 0, held);
    ItemList automatic;
    // Sixty entries alternating H and G (even indexes H), with a fixed 40 ms auto interval, played
    // in toggle mode.
    for (int i = 0; i < 60; ++i) automatic.append(i % 2 ? L"G" : L"H");
    automatic.is_auto_interval = true;
    automatic.delay = 40;
    automatic.play_mode = model::kPlayModeToggle;
    put(c, 8, 1, model::kKindMacro, 0, automatic);
    put(c, 68, 5, model::kKindNotSet, 0);
    return c;
}

std::wstring without_suffix(std::wstring text) {
    // Drops a trailing Down or Up suffix, so macro entries compare by key and order only.
    for (std::wstring_view suffix : {model::kDownSuffix, model::kUpSuffix}) {
        if (text.ends_with(suffix)) text.resize(text.size() - suffix.size());
    }
    return text;
}

std::vector<std::wstring> texts_without_suffixes(const ItemList& list) {
    std::vector<std::wstring> out;
    for (const std::wstring& t : list.texts()) out.push_back(without_suffix(t));
    return out;
}

void expect_same_keys(const model::Configuration& sent, const model::Configuration& back) {
    for (int layer = 0; layer < model::kLayerCount; ++layer) {
        for (int key = 1; key <= model::kKeyCount; ++key) {
            const int slot = model::slot_index(key, layer);
            SCOPED_TRACE("key " + std::to_string(key) + " layer " + std::to_string(layer));
            // ASSERT leaves the whole function at the first kind that differs, so later slots go
            // unchecked; the trace names the key and layer.
            ASSERT_EQ(back.kinds[slot], sent.kinds[slot]);
            EXPECT_EQ(back.codes[slot], sent.codes[slot]);
            const ItemList& a = sent.sequences[slot];
            const ItemList& b = back.sequences[slot];
            // Kinds other than these three are compared by kind and code only.
            switch (sent.kinds[slot]) {
                case model::kKindCombo: EXPECT_EQ(b.texts(), a.texts()); break;
                case model::kKindEmulation:
                    EXPECT_EQ(b.texts(), a.texts());
                    EXPECT_EQ(b.delay, a.delay);
                    break;
                case model::kKindMacro:
                    EXPECT_EQ(texts_without_suffixes(b), texts_without_suffixes(a));
                    EXPECT_EQ(b.play_mode, a.play_mode);
                    EXPECT_EQ(b.is_auto_interval, a.is_auto_interval);
                    // Cycles are checked only in repeat mode and the delay only for auto-interval
                    // lists; otherwise these fields may differ.
                    if (a.play_mode == model::kPlayModeRepeat) {
                        EXPECT_EQ(b.cycles, a.cycles);
                    }
                    if (a.is_auto_interval) {
                        EXPECT_EQ(b.delay, a.delay);
                    }
                    break;
                default: break;
            }
        }
    }
}

// One Intel HEX record of `data` at `address` with type `type`.
std::string hex_record(int address, int type, const std::vector<int>& data) {
    // Bytes are count, address high and low, type, then data; the checksum makes the byte sum 0
    // mod 256. Example: 16 bytes of 1 at address 16 sum to 16 + 16 + 16 = 48, so the checksum is
    // 208, D0.
    std::vector<int> bytes{static_cast<int>(data.size()), (address >> 8) & 0xFF, address & 0xFF,
                           type};
    bytes.insert(bytes.end(), data.begin(), data.end());
    int sum = 0;
    for (int b : bytes) sum += b;
    // The outer % 256 turns a sum already divisible by 256 into 0 instead of 256.
    bytes.push_back((256 - sum % 256) % 256);
    std::string record = ":";
    char digits[3];
    for (int b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        record += digits;
    }
    return record;
}

// 19 data records and the end record.
std::vector<std::string> firmware_records() {
    std::vector<std::string> records;
    // Record i holds 16 copies of the byte i at address i × 16, from 0 to 288; with the end record
    // that makes the 20 records the simulator must count.
    for (int i = 0; i < 19; ++i) records.push_back(hex_record(i * 16, 0, std::vector<int>(16, i)));
    // The standard end-of-file record: no data, type 01, checksum FF.
    records.push_back(":00000001FF");
    return records;
}

class CliEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directory(sockets_); }

    void TearDown() override { sim_.reset(); }

    // Starts the simulator with its state file and waits until it serves.
    void start_sim(std::vector<std::string> extra = {}) {
        // The state file keeps the same path across restarts, which is what lets written keys be
        // read back from a new simulator.
        std::vector<std::string> args{"--dir",     sockets_,
                                      "--variant", std::to_string(kVariant),
                                      "--state",   dir_ + "/keyboard.state"};
        args.insert(args.end(), extra.begin(), extra.end());
        sim_ = std::make_unique<ChildProcess>(kSim, args, std::vector<std::string>{},
                                              dir_ + "/sim.out", dir_ + "/sim.err");
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            // Ready once a .path file in the socket directory names the mi_01 interface; polled
            // every 20 ms for up to 10 s.
            for (const auto& entry : fs::directory_iterator(sockets_)) {
                if (entry.path().extension() == ".path" &&
                    read_file(entry.path()).find("mi_01") != std::string::npos) {
                    return;
                }
            }
            std::this_thread::sleep_for(20ms);
        }
        FAIL() << "the simulator did not start";
    }

    // Stops the simulator; returns what it printed.
    std::string stop_sim() {
        // With no simulator running this only reads sim.out, so fault cases that start none can
        // still call it.
        if (sim_) sim_->stop();
        sim_.reset();
        return read_file(dir_ + "/sim.out");
    }

    // Every run gets a 60 s limit; the fault tests pass a 300 ms read timeout so that a silent
    // keyboard fails fast.
    RunResult ctl(const std::vector<std::string>& args,
                  const std::string& read_timeout_ms = "3000") {
        return test_support::run_command(
            kCtl, args, {"ZD30_HID_DIR=" + sockets_, "ZD30_HID_READ_TIMEOUT_MS=" + read_timeout_ms},
            60s);
    }

    std::string file(const std::string& name) const { return dir_ + "/" + name; }

    void write_text(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // Declaration order matters: dir_ is built from scratch_ and sockets_ from dir_, and members
    // initialise in this order.
    test_support::TempDir scratch_{"cli-e2e"};
    std::string dir_ = scratch_.path().string();
    std::string sockets_ = dir_ + "/hid";
    std::unique_ptr<ChildProcess> sim_;
};

TEST_F(CliEndToEnd, KeysWrittenComeBackAfterTheKeyboardRestarts) {
    const model::Configuration sent = varied_configuration();
    ASSERT_TRUE(profile::SaveProfile(sent, kVariant, file("sent.pro")));

    // A fresh simulator on the same state file, so the keys read back must have come through the
    // restart.
    start_sim();
    const RunResult write = ctl({"write-keys", file("sent.pro")});
    ASSERT_EQ(write.exit_status, 0) << write.err;
    stop_sim();

    start_sim();
    const RunResult read = ctl({"read", file("back.pro")});
    ASSERT_EQ(read.exit_status, 0) << read.err;
    model::Configuration back;
    ASSERT_TRUE(profile::LoadProfile(back, kVariant, file("back.pro")));
    expect_same_keys(sent, back);

    // Layer 3 holds key 4's combination A, S, D, which show prints joined by " | ".
    const RunResult show = ctl({"show", file("back.pro"), "--layer", "3"});
    EXPECT_EQ(show.exit_status, 0) << show.err;
    EXPECT_NE(show.out.find("A | S | D"), std::string::npos) << show.out;
}

TEST_F(CliEndToEnd, BacklightWrittenComesBack) {
    model::Configuration sent = varied_configuration();
    for (int key = 1; key <= model::kKeyCount; ++key)
        sent.backlight.entries[key] = {key, 255 - key, key * 3};
    ASSERT_TRUE(profile::SaveProfile(sent, kVariant, file("sent.pro")));
    start_sim();
    ASSERT_EQ(ctl({"write-backlight", file("sent.pro")}).exit_status, 0);
    ASSERT_EQ(ctl({"read", file("back.pro")}).exit_status, 0);
    model::Configuration back;
    ASSERT_TRUE(profile::LoadProfile(back, kVariant, file("back.pro")));
    for (int key = 1; key <= model::kKeyCount; ++key) {
        EXPECT_EQ(back.backlight.entries[key], sent.backlight.entries[key]) << key;
    }
}

TEST_F(CliEndToEnd, InfoNamesTheAttachedKeyboardNotItsSiblingInterfaces) {
    start_sim({"--version", "V9.87 e2e"});
    const RunResult info = ctl({"info"});
    ASSERT_EQ(info.exit_status, 0) << info.err;
    // The variant number and name, and the version passed to the simulator, must all reach the
    // output.
    EXPECT_NE(info.out.find("Variant:   3 93TK(S)\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Version:   V9.87 e2e\n"), std::string::npos) << info.out;
    // The device named is the mi_01 interface, the same one start_sim waits for.
    EXPECT_NE(info.out.find("vid_0483&pid_5232&mi_01#"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Node:      " + sockets_ + "/kb.sock\n"), std::string::npos)
        << info.out;
}

// One program at a time: while this test process holds the keyboard, 93TKCTL
// finds it occupied at once; while 93TKCTL holds it, this process does.
TEST_F(CliEndToEnd, OneProgramAtATimeTalksToTheKeyboard) {
    // --slow keeps the later counters read busy, and --trace writes the rx lines waited for below.
    start_sim({"--slow", "300", "--trace"});
    {
        CZD30HWI holder(std::make_shared<SocketDirBackend>(sockets_));
        ASSERT_TRUE(holder.__createDev());
        // Nothing else has opened the keyboard yet, so this process holds it.
        ASSERT_FALSE(holder.held_by_another_program());
        const RunResult refused = ctl({"info"});
        EXPECT_EQ(refused.exit_status, 1);
        EXPECT_NE(refused.err.find("another program is using the keyboard"), std::string::npos)
            << refused.err;
        // Exactly one newline: the whole error is a single line.
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
        EXPECT_LT(refused.took, 2s) << "an occupied keyboard is reported at once";
        holder.__closeDev();  // closing ends the hold
        const RunResult after = ctl({"info"});
        EXPECT_EQ(after.exit_status, 0) << after.err;
    }

    // 93TKCTL reading the counters from a slow keyboard holds it for a while.
    ChildProcess reader(kCtl, {"counters"}, {"ZD30_HID_DIR=" + sockets_}, file("reader.out"),
                        file("reader.err"));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits until the simulator's trace shows this report from the reader, so the reader holds the
    // keyboard before second opens it; after 10 s the test goes on regardless.
    while (read_file(file("sim.out")).find("rx 00 e3") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    CZD30HWI second(std::make_shared<SocketDirBackend>(sockets_));
    ASSERT_TRUE(second.__createDev());
    EXPECT_TRUE(second.held_by_another_program());
    wchar_t text[64] = L"";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.ReadKeyboardVersion(text));
    // While another program holds the keyboard, the read must fail within 100 ms instead of
    // waiting for a reply.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms) << "the version read fails at once";
    second.__closeDev();

    // The reader must exit with 0 within 20 s; its exit ends the hold, so second can then open the
    // keyboard unheld.
    EXPECT_EQ(reader.wait(20s), 0) << read_file(file("reader.err"));  // the hold ends with it
    ASSERT_TRUE(second.__createDev());
    EXPECT_FALSE(second.held_by_another_program());
    EXPECT_TRUE(second.ReadKeyboardVersion(text));
    // With no --version given, the simulator reports this version text.
    EXPECT_EQ(std::wstring(text), L"93TK(S) V1.00");
}

TEST_F(CliEndToEnd, DefaultsWritesTheVariantsFactoryKeymap) {
    // A non-factory keymap is written first, so a read equal to the factory keymap shows that
    // defaults overwrote it.
    ASSERT_TRUE(profile::SaveProfile(varied_configuration(), kVariant, file("sent.pro")));
    start_sim();
    ASSERT_EQ(ctl({"write-keys", file("sent.pro")}).exit_status, 0);
    const RunResult defaults = ctl({"defaults"});
    ASSERT_EQ(defaults.exit_status, 0) << defaults.err;
    EXPECT_NE(defaults.out.find("93TK(S)"), std::string::npos) << defaults.out;
    ASSERT_EQ(ctl({"read", file("back.pro")}).exit_status, 0);
    model::Configuration factory;
    model::reset_to_defaults(factory, kVariant);
    model::Configuration back;
    ASSERT_TRUE(profile::LoadProfile(back, kVariant, file("back.pro")));
    expect_same_keys(factory, back);
}

TEST_F(CliEndToEnd, CountersShowTheKeyboardsCountsAndRanking) {
    // Keys 3 and 4 tie at 9 presses, and key 5 has 2.
    start_sim({"--press", "1=5", "--press", "3=9", "--press", "4=9", "--press", "5=2"});
    const RunResult csv = ctl({"counters", "--csv"});
    ASSERT_EQ(csv.exit_status, 0) << csv.err;
    // Each CSV row is key, name, count and two flags; key 1 is Esc with 5 presses and neither
    // flag.
    EXPECT_NE(csv.out.find("\n1,Esc,5,0,0\n"), std::string::npos) << csv.out;
    // The row followed by key 4's ends 9,1,0, so in the tie key 3 gets the most-pressed flag.
    EXPECT_NE(csv.out.find(",9,1,0\n4,"), std::string::npos) << "key 3 is the most pressed\n"
                                                             << csv.out;
    EXPECT_NE(csv.out.find("\n5,"), std::string::npos);
    // The row followed by key 6's, key 5's, ends 2,0,1: the least-pressed flag.
    EXPECT_NE(csv.out.find(",2,0,1\n6,"), std::string::npos) << "key 5 is the least pressed\n"
                                                             << csv.out;

    const RunResult table = ctl({"counters"});
    ASSERT_EQ(table.exit_status, 0) << table.err;
    EXPECT_NE(table.out.find("Most pressed:  key 3 "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Least pressed: key 5 "), std::string::npos) << table.out;
}

TEST_F(CliEndToEnd, FirmwareIsStreamedWholeOrNotAtAll) {
    std::string good;
    std::string corrupted;
    const std::vector<std::string> records = firmware_records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        good += records[i] + "\r\n";
        std::string r = records[i];
        if (i == 7) r.back() = r.back() == '0' ? '1' : '0';
        corrupted += r + "\r\n";
    }
    write_text(file("93TK(S)_good.bin"), good);
    write_text(file("93TK(S)_bad.bin"), corrupted);
    // Same content as the good file; only the name lacks the 93TK(S)_ prefix, which the error must
    // name.
    write_text(file("93TK(S)BLe_other.bin"), good);

    start_sim();
    const RunResult missing = ctl({"firmware", file("93TK(S)_missing.bin")});
    EXPECT_EQ(missing.exit_status, 1);
    EXPECT_NE(missing.err.find("cannot read firmware file " + file("93TK(S)_missing.bin") +
                               ": No such file or directory"),
              std::string::npos)
        << missing.err;
    // A missing file whose name also lacks the prefix must still report the read error.
    const RunResult missing_other = ctl({"firmware", file("missing.bin")});
    EXPECT_NE(missing_other.err.find("cannot read firmware file"), std::string::npos)
        << "a file that cannot be read is not a name mismatch: " << missing_other.err;
    const RunResult bad = ctl({"firmware", file("93TK(S)_bad.bin")});
    EXPECT_EQ(bad.exit_status, 1);
    EXPECT_NE(bad.err.find("line 8"), std::string::npos) << bad.err;
    const RunResult other = ctl({"firmware", file("93TK(S)BLe_other.bin")});
    EXPECT_EQ(other.exit_status, 1);
    EXPECT_NE(other.err.find("93TK(S)_"), std::string::npos) << other.err;
    // All three refused files share one simulator, whose summary on stop must count no firmware
    // records.
    EXPECT_NE(stop_sim().find("firmware: 0 records"), std::string::npos)
        << "a refused file sent records";

    start_sim();
    const RunResult ok = ctl({"firmware", file("93TK(S)_good.bin")});
    EXPECT_EQ(ok.exit_status, 0) << ok.err;
    const std::string summary = stop_sim();
    // 19 data records plus the end record.
    EXPECT_NE(summary.find("firmware: 20 records"), std::string::npos) << summary;
    EXPECT_NE(summary.find(" 0 bad records"), std::string::npos) << summary;
}

TEST_F(CliEndToEnd, ABrokenKeyboardGivesAClearErrorNeverAHangOrOk) {
    ASSERT_TRUE(profile::SaveProfile(varied_configuration(), kVariant, file("sent.pro")));
    struct Case {
        const char* name;
        std::vector<std::string> sim_options;
        bool sim_runs;  // false: no simulator at all
        std::vector<std::string> command;
        const char* error_part;
    } cases[] = {
        {"unplugged", {}, false, {"info"}, "no keyboard found"},
        {"unplugged", {}, false, {"write-keys", file("sent.pro")}, "no keyboard found"},
        {"unplugged", {}, false, {"counters"}, "no keyboard found"},
        {"occupied", {"--refuse"}, true, {"read", file("back.pro")}, "does not answer"},
        {"stops answering", {"--stop-after", "1"}, true, {"read", file("back.pro")}, "failed"},
        {"stops answering", {"--stop-after", "1"}, true, {"counters"}, "failed"},
        {"unplugged mid-read",
         {"--unplug-after", "2"},
         true,
         {"read", file("back.pro")},
         "went away while reading keys"},
        {"unplugged mid-write",
         {"--unplug-after", "60"},
         true,
         {"write-keys", file("sent.pro")},
         "went away while writing keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.command.front());
        // With no simulator, the socket directory holds nothing: the unplugged case.
        if (c.sim_runs) start_sim(c.sim_options);
        // A 300 ms read timeout; with the 15 s bound below, a case that waits too long fails.
        const RunResult r = ctl(c.command, "300");
        // stop_sim also runs when none was started; it then only clears sim_ and reads sim.out.
        stop_sim();
        EXPECT_FALSE(r.timed_out);
        EXPECT_LT(r.took, 15s);
        EXPECT_EQ(r.exit_status, 1);
        EXPECT_EQ(r.out.find("OK"), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.error_part), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // No case's failed read may have written back.pro.
    EXPECT_FALSE(fs::exists(file("back.pro"))) << "a failed read saved a profile";
}

TEST_F(CliEndToEnd, BadFilesAndCommandLinesAreRefused) {
    write_text(file("empty.pro"), "");
    model::Configuration blank;
    // Every slot unset: a profile that assigns no key, which write-keys must refuse.
    blank.kinds.fill(model::kKindNotSet);
    ASSERT_TRUE(profile::SaveProfile(blank, kVariant, file("blank.pro")));
    const struct {
        std::vector<std::string> command;
        // Command-line mistakes exit with 2, and failures of files or the keyboard with 1.
        int exit_status;
        std::string error_part;
    } cases[] = {
        {{"show", file("missing.pro")},
         1,
         "cannot load profile " + file("missing.pro") + ": No such file or directory"},
        {{"show", file("empty.pro")}, 1, "the file holds no profile"},
        {{"write-keys", file("blank.pro")}, 1, "assigns no key at all; nothing was sent"},
        {{"read", dir_ + "/missing/back.pro"},
         1,
         "cannot write profile " + dir_ + "/missing/back.pro: No such file or directory"},
        {{"write-keys", ""}, 2, "write-keys needs a file name"},
        {{"show", ""}, 2, "show needs a file name"},
        {{"bogus"}, 2, "unknown command"},
    };
    // One simulator with its trace serves all cases, so the check below sees any report any case
    // sent.
    start_sim({"--trace"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.front() + " " + (c.command.size() > 1 ? c.command[1] : ""));
        const RunResult r = ctl(c.command);
        EXPECT_EQ(r.exit_status, c.exit_status);
        EXPECT_NE(r.err.find(c.error_part), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    const std::string received = stop_sim();
    // A refused profile must leave no such report in the trace.
    EXPECT_EQ(received.find("rx 00 f1"), std::string::npos) << "a refused profile sent keys";
    const RunResult help = ctl({"--help"});
    EXPECT_EQ(help.exit_status, 0);
    // --help succeeds and lists the firmware command's usage.
    EXPECT_NE(help.out.find("firmware FILE"), std::string::npos);
}

// A damaged profile (cut short, or with broken XML) is refused by every
// command that loads one, with one line naming the place; nothing reaches
// the keyboard. A well-formed file without its root lines still loads.
TEST_F(CliEndToEnd, ADamagedProfileIsRefusedAndNothingIsSent) {
    ASSERT_TRUE(profile::SaveProfile(varied_configuration(), kVariant, file("full.pro")));
    const std::string full = read_file(file("full.pro"));
    const auto line_of = [&](std::size_t pos) {
        return std::to_string(1 + std::count(full.begin(), full.begin() + long(pos), '\n'));
    };
    // <KEY ID=" is 9 characters, so the cut falls right after the opening quote, inside the
    // attribute value.
    const std::size_t in_attribute = full.find("<KEY ID=\"40\"") + 9;
    // rfind finds the last closing root tag; the substring keeps everything before it.
    const std::size_t root_end = full.rfind("</93TK(S)>");
    std::string stray = full;
    const std::size_t area = stray.find("<AREA ID=\"3\"");
    // A lone < and a line break go in where AREA 3 starts, so the break lands on that element's
    // line, the line that line_of(area) gives from the unmodified text.
    stray.insert(area, "<\r\n");
    const struct {
        const char* name;
        std::string bytes;
        std::string error_part;
    } damaged[] = {
        {"cut at 3000 bytes", full.substr(0, 3000), "it is damaged and ends inside <"},
        {"cut inside an attribute", full.substr(0, in_attribute),
         "ends inside <CurrentSettings> at line " + line_of(in_attribute)},
        {"cut before the root's end tag", full.substr(0, root_end),
         "ends inside <93TK(S)> at line "},
        {"a stray < in a text", stray, "its XML is broken at line " + line_of(area)},
    };
    std::string bare = full;
    // Removing both root lines leaves a file that must still load, checked with show at the end.
    for (const std::string root_line : {"<93TK(S)>\r\n", "</93TK(S)>\r\n"})
        bare.erase(bare.find(root_line), root_line.size());
    write_text(file("bare.pro"), bare);

    start_sim({"--trace"});
    for (const auto& d : damaged) {
        write_text(file("damaged.pro"), d.bytes);
        // Every damaged file goes through each command that loads a profile.
        for (const char* command : {"show", "write-keys", "write-backlight"}) {
            SCOPED_TRACE(std::string(d.name) + ": " + command);
            const RunResult r = ctl({command, file("damaged.pro")});
            EXPECT_EQ(r.exit_status, 1);
            EXPECT_TRUE(r.out.empty()) << r.out;
            EXPECT_NE(r.err.find("cannot load profile " + file("damaged.pro") + ": "),
                      std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find(d.error_part), std::string::npos) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
    }
    // No rx line at all in the trace: nothing reached the keyboard.
    EXPECT_EQ(stop_sim().find("rx"), std::string::npos) << "a damaged profile reached the keyboard";
    const RunResult show = ctl({"show", file("bare.pro"), "--layer", "3"});
    EXPECT_EQ(show.exit_status, 0) << show.err;
    EXPECT_NE(show.out.find("A | S | D"), std::string::npos) << show.out;
}

// The reports a command sends to a healthy keyboard, the version probe
// included, as the simulator counts them.
long reports_sent(const std::string& sim_trace) {
    // Counts each "rx " in the trace, searching again from one past the last match; a trace with
    // two such lines gives 2.
    long n = 0;
    for (std::size_t at = sim_trace.find("rx "); at != std::string::npos;
         at = sim_trace.find("rx ", at + 1))
        ++n;
    return n;
}

// The keyboard's faults over the commands, several times each: unplugged a
// few reports before the end of every write, sending malformed data, or its
// connection broken. Every run fails with one line naming what it was doing,
// never "OK", and a failed read saves no profile.
TEST_F(CliEndToEnd, EveryKeyboardFaultFailsEveryCommandNeverOk) {
    ASSERT_TRUE(profile::SaveProfile(varied_configuration(), kVariant, file("sent.pro")));
    std::string firmware;
    for (const std::string& record : firmware_records()) firmware += record + "\r\n";
    // Ten more copies of the first record in front make 30 records, a longer download.
    for (int i = 0; i < 10; ++i) firmware = firmware_records().front() + "\r\n" + firmware;
    write_text(file("93TK(S)_fw.bin"), firmware);
    const struct Write {
        std::vector<std::string> command;
        const char* error_part;
    } writes[] = {
        {{"write-keys", file("sent.pro")}, "went away while writing keys"},
        {{"write-backlight", file("sent.pro")}, "went away while writing backlight"},
        {{"defaults"}, "went away while writing keys"},
        {{"firmware", file("93TK(S)_fw.bin")}, "went away during the firmware download"},
    };
    const auto expect_failure = [&](const RunResult& r, const std::string& error_part) {
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_status, 1);
        EXPECT_EQ(r.out.find("OK"), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(error_part), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    };
    for (const Write& w : writes) {
        start_sim({"--trace"});
        // A clean run under trace first gives this command's report total.
        ASSERT_EQ(ctl(w.command).exit_status, 0) << w.command.front();
        const long total = reports_sent(stop_sim());
        // Unplugs 1, 2 or 5 reports before the end of the write, each count three times.
        for (const long missing : {1, 2, 5}) {
            for (int run = 0; run < 3; ++run) {
                SCOPED_TRACE(w.command.front() + ": unplugged after " +
                             std::to_string(total - missing) + " of " + std::to_string(total) +
                             " reports, run " + std::to_string(run));
                // With a total of 40, for example, the keyboard goes after 39, 38 or 35 reports.
                start_sim({"--unplug-after", std::to_string(total - missing)});
                const RunResult r = ctl(w.command);
                stop_sim();
                expect_failure(r, w.error_part);
            }
        }
    }

    const struct Read {
        std::vector<std::string> sim_options;
        std::vector<std::string> command;
        const char* error_part;
    } reads[] = {
        // The probe, the key request, then the backlight request.
        {{"--unplug-after", "3"}, {"read", file("back.pro")}, "went away while reading backlight"},
        {{"--unplug-after", "2"}, {"counters"}, "went away while reading counters"},
        {{"--garbage"}, {"read", file("back.pro")}, "failed while reading backlight"},
        {{"--garbage"}, {"counters"}, "failed while reading counters"},
        {{"--hang-up-after", "1"}, {"read", file("back.pro")}, "went away while reading keys"},
        {{"--hang-up-after", "1"}, {"counters"}, "went away while reading counters"},
        {{"--hang-up-after", "1"},
         {"write-keys", file("sent.pro")},
         "went away while writing keys"},
        {{"--hang-up-after", "1"},
         {"firmware", file("93TK(S)_fw.bin")},
         "went away during the firmware download"},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.sim_options.front() + ": " + r.command.front());
        start_sim(r.sim_options);
        // A 300 ms read timeout, as in the other fault cases.
        const RunResult result = ctl(r.command, "300");
        stop_sim();
        expect_failure(result, r.error_part);
    }
    // None of the failed reads may have left back.pro behind.
    EXPECT_FALSE(fs::exists(file("back.pro"))) << "a failed read saved a profile";
}

}  // namespace
}  // namespace zd30::e2e
