/*
 * Shared helpers and the KeyboardTest fixture steps behind the desktop tests. Every run shares one
 * hid folder under the work folder: the simulator is started on it with the state file, and both
 * 93TKCTL and 93TK find it through ZD30_HID_DIR. start_keyboard must come before ctl or the
 * program, and read_back_keyboard restarts the simulator on the same state file before reading it.
 */
#include "tests/e2e/desktop/keyboard_fixture.h"

#include <chrono>
#include <thread>

#include "model/key_names.h"
#include "profile/profile_file.h"
#include "skin/layouts/main_window_layout.h"

namespace zd30::e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::ChildProcess;
using test_support::read_file;

// One last check after the deadline counts a condition that came true during the final sleep; a
// timeout of 0 still checks once.
bool wait_for(const std::function<bool()>& condition, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return condition();
}

// Integer midpoint of the element's rect, so left 10 and right 21 give x 15; a missing id records
// a failure and yields (0, 0).
QPoint centre_of(const skin::ElementArray& elements, int id) {
    const int index = skin::find_element(elements, id);
    EXPECT_GE(index, 0) << "no element " << id;
    if (index < 0) return {};
    const skin::SkinRect r = elements[static_cast<std::size_t>(index)].rect;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

QPoint centre_of(int id) { return centre_of(skin::main_window_elements(kVariant), id); }

// Keeps the non-delay entries in their recorded order.
std::vector<std::wstring> macro_events(const model::KeyAssignment& macro) {
    std::vector<std::wstring> events;
    for (const std::wstring& text : macro.sequence.texts()) {
        if (!model::is_delay_entry(text)) events.push_back(text);
    }
    return events;
}

void KeyboardTest::SetUp() {
    fs::create_directories(work / "hid");
    fs::create_directories(kScreenshotDir);
}

void KeyboardTest::TearDown() {
    // TearDown runs before scratch is destroyed, so the program's output file can still be read
    // here.
    if (HasFailure()) std::fputs(read_file(program_output().string()).c_str(), stderr);
    program.reset();
    keyboard.reset();
}

void KeyboardTest::start_keyboard(std::vector<std::string> extra) {
    std::vector<std::string> args{"--dir",     (work / "hid").string(),
                                  "--variant", std::to_string(kVariant),
                                  "--state",   (work / "keyboard.state").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // Counted before the start, so keyboard_output names this run's file: a second start writes
    // 93TKSIM2.out.
    ++keyboard_runs;
    keyboard = std::make_unique<ChildProcess>(ZD30_SIM_PATH, args, std::vector<std::string>{},
                                              keyboard_output().string());
    // The simulator serves once kb.sock exists in the hid folder; this allows 10 s.
    ASSERT_TRUE(wait_for([this] { return fs::exists(work / "hid" / "kb.sock"); }, 10000))
        << "93TKSIM did not start";
}

std::string KeyboardTest::stop_keyboard() {
    if (keyboard) keyboard->stop();
    return read_file(keyboard_output().string());
}

fs::path KeyboardTest::keyboard_output() const {
    return work / ("93TKSIM" + std::to_string(keyboard_runs) + ".out");
}

test_support::RunResult KeyboardTest::ctl(const std::vector<std::string>& args) {
    return test_support::run_command(ZD30_CTL_PATH, args,
                                     {"ZD30_HID_DIR=" + (work / "hid").string()}, 60s);
}

void KeyboardTest::read_back_keyboard(model::Configuration& held) {
    stop_keyboard();
    start_keyboard();
    const std::string read_back = (work / "read.pro").string();
    const auto read_result = ctl({"read", read_back});
    ASSERT_EQ(read_result.exit_status, 0) << read_result.err;
    ASSERT_TRUE(profile::LoadProfile(held, kVariant, read_back));
}

void KeyboardTest::start_program_process(std::vector<std::string> env) {
    // Same folder as ctl uses, so the program reaches this simulator.
    env.push_back("ZD30_HID_DIR=" + (work / "hid").string());
    program = std::make_unique<ChildProcess>(ZD30_PROGRAM_PATH, std::vector<std::string>{}, env,
                                             program_output().string());
}

}  // namespace zd30::e2e
