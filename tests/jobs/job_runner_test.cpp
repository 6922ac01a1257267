// Job threads: their messages, their outcomes, and one job at a time.
#include "jobs/job_runner.h"

#include <gtest/gtest.h>

#include "fake_device_port.h"
#include "message_recorder.h"

namespace zd30::jobs {
namespace {

using testing::FakeDevicePort;
using testing::MessageRecorder;
using testing::Posted;

// Built on the first call and then returned to every test in this file, so the key tables are made
// only once per run.
const model::KeyTables& tables() {
    static const model::KeyTables t = model::build_key_tables();
    return t;
}

// Gives each test a fresh configuration, reset with model::reset_to_defaults and the argument 3
// that the window tests also use.
model::Configuration configuration() {
    model::Configuration config;
    model::reset_to_defaults(config, 3);
    return config;
}

// Each job type must post exactly one WM_JOB_PROGRESS and then WM_JOB_DONE with kJobSucceeded. The
// key jobs report a count of 407; the backlight and counter jobs report 150.
TEST(JobRunnerTest, EachJobReportsProgressThenDone) {
    struct Case {
        JobType type;
        std::vector<Posted> expected;
    } cases[] = {
        {JobType::kWriteKeys, {{WM_JOB_PROGRESS, 407}, {WM_JOB_DONE, kJobSucceeded}}},
        {JobType::kReadAll, {{WM_JOB_PROGRESS, 407}, {WM_JOB_DONE, kJobSucceeded}}},
        {JobType::kWriteBacklight, {{WM_JOB_PROGRESS, 150}, {WM_JOB_DONE, kJobSucceeded}}},
        {JobType::kReadCounters, {{WM_JOB_PROGRESS, 150}, {WM_JOB_DONE, kJobSucceeded}}},
        {JobType::kReadBacklight, {{WM_JOB_PROGRESS, 150}, {WM_JOB_DONE, kJobSucceeded}}},
    };
    for (const Case& c : cases) {
        FakeDevicePort port;
        MessageRecorder window;
        {
            // The runner lives only in the inner scope. It is destroyed, and per SimulatedDevice's
            // comment a runner waits for its jobs, before the full posted list is compared below.
            JobRunner runner(port, tables(), JobPauses::none());
            JobTicketPtr ticket = runner.start(c.type, configuration(), window.hwnd());
            ASSERT_TRUE(window.wait_for(WM_JOB_DONE)) << static_cast<int>(c.type);
            EXPECT_TRUE(ticket->finished());
        }
        EXPECT_EQ(window.posted(), c.expected) << static_cast<int>(c.type);
    }
}

TEST(JobRunnerTest, AFailedExchangeEndsWithTheFailureCodeAndAppliesNothing) {
    struct Case {
        JobType type;
        const char* failing;
        JobStep step;  // the step the outcome names
    } cases[] = {
        {JobType::kWriteKeys, "write", JobStep::kKeys},
        {JobType::kReadAll, "read", JobStep::kKeys},
        {JobType::kReadAll, "light-read", JobStep::kBacklight},
        {JobType::kWriteBacklight, "light-write", JobStep::kBacklight},
        {JobType::kReadCounters, "counters", JobStep::kCounters},
        {JobType::kReadBacklight, "light-read", JobStep::kBacklight},
    };
    // Reading all fails at the keys step on "read" and at the backlight step on "light-read". In
    // the second case the keys were read first, yet nothing may reach the configuration.
    for (const Case& c : cases) {
        FakeDevicePort port;
        // The fake fails the exchange named in `failing`. counts[0] and light[0] give it keyboard
        // values that a read would bring back, so the equality checks below would catch a failed
        // outcome that was applied anyway.
        port.failing = {c.failing};
        port.counts[0] = 12;
        port.light[0] = 99;
        MessageRecorder window;
        JobRunner runner(port, tables(), JobPauses::none());
        model::Configuration config = configuration();
        const model::Configuration before = config;
        JobTicketPtr ticket = runner.start(c.type, config, window.hwnd());
        EXPECT_EQ(window.wait_for(WM_JOB_DONE), kJobFailed) << c.failing;
        ASSERT_TRUE(ticket->outcome()) << c.failing;
        EXPECT_EQ(ticket->outcome()->failed_step, c.step) << c.failing;
        // A failed outcome refuses to apply: apply_to returns false and leaves kinds, backlight
        // and press counters exactly as they were.
        EXPECT_FALSE(ticket->outcome()->apply_to(config)) << c.failing;
        EXPECT_EQ(config.kinds, before.kinds) << c.failing;
        EXPECT_EQ(config.backlight, before.backlight) << c.failing;
        EXPECT_EQ(config.press_counters, before.press_counters) << c.failing;
    }
}

TEST(JobRunnerTest, AReadChangesTheConfigurationOnlyWhenApplied) {
    FakeDevicePort port;
    // The fake holds the array {0, 1, 110} for keyboard key {0, 1}. As the assertions below show,
    // it lands in slot_index(1, 0) as a multimedia key with code 110. light[0] lands as the red
    // value of backlight entry 1.
    port.stored[{0, 1}] = {0, 1, 110};
    port.light[0] = 42;
    MessageRecorder window;
    JobRunner runner(port, tables(), JobPauses::none());
    model::Configuration config = configuration();
    JobTicketPtr ticket = runner.start(JobType::kReadAll, config, window.hwnd());
    ASSERT_EQ(window.wait_for(WM_JOB_DONE), kJobSucceeded);
    // The job is handed the configuration but must not write it. Only apply_to on the outcome
    // copies the read values in.
    EXPECT_NE(config.kinds[model::slot_index(1, 0)], model::kKindMultimedia)
        << "the job wrote the configuration";

    ASSERT_TRUE(ticket->outcome()->apply_to(config));
    EXPECT_EQ(config.kinds[model::slot_index(1, 0)], model::kKindMultimedia);
    EXPECT_EQ(config.codes[model::slot_index(1, 0)], 110);
    EXPECT_EQ(config.backlight.entries[1].red, 42);
}

TEST(JobRunnerTest, AJobWaitsForTheCancelledOneBeforeTouchingTheKeyboard) {
    FakeDevicePort port;
    // hold() blocks the fake's next call until release(). Waiting for the held call puts the first
    // job inside its "read" exchange before the second job starts.
    port.hold();
    MessageRecorder first_window;
    MessageRecorder second_window;
    JobRunner runner(port, tables(), JobPauses::none());
    runner.start(JobType::kReadAll, configuration(), first_window.hwnd());
    port.wait_until_held_call();
    // The first window is cancelled: its job runs on. A second job starts.
    JobTicketPtr second = runner.start(JobType::kWriteKeys, configuration(), second_window.hwnd());
    // The second job reports that it is queued behind the earlier one. After 50 ms it has neither
    // finished nor made any call on the port, which has still seen only the first job's "read".
    EXPECT_TRUE(second->waits_for_earlier());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(second->finished());
    EXPECT_EQ(port.calls(), std::vector<std::string>{"read"})
        << "the second job touched the keyboard";
    EXPECT_FALSE(runner.idle());
    port.release();
    // wait_until_idle returns once both jobs have ended. A max_concurrent() of 1 confirms that the
    // two exchanges never overlapped.
    runner.wait_until_idle();
    EXPECT_TRUE(runner.idle());

    EXPECT_EQ(second_window.wait_for(WM_JOB_DONE), kJobSucceeded);
    EXPECT_EQ(port.max_concurrent(), 1);
    // Each job reports to its own window only; the one that waited says when
    // its own exchange began.
    EXPECT_EQ(first_window.wait_for(WM_JOB_DONE), kJobSucceeded);
    // Only the queued job posts kJobStartedMessage, with wparam 0, before its progress. This marks
    // when its own exchange began.
    EXPECT_EQ(second_window.posted(),
              (std::vector<Posted>{
                  {kJobStartedMessage, 0}, {WM_JOB_PROGRESS, 407}, {WM_JOB_DONE, kJobSucceeded}}));
    EXPECT_EQ(first_window.posted().front().msg, static_cast<UINT>(WM_JOB_PROGRESS))
        << "the first job waited for nothing";
}

TEST(JobRunnerTest, ClosingAWindowLeavesTheJobRunningHarmlessly) {
    FakeDevicePort port;
    // The window is destroyed while its job is blocked in the port, so the job's later posts go to
    // an unregistered target. The next job must still run through to its "counters" exchange.
    port.hold();
    JobRunner runner(port, tables(), JobPauses::none());
    {
        MessageRecorder window;
        runner.start(JobType::kWriteKeys, configuration(), window.hwnd());
        port.wait_until_held_call();
    }
    port.release();
    MessageRecorder next;
    runner.start(JobType::kReadCounters, configuration(), next.hwnd());
    EXPECT_EQ(next.wait_for(WM_JOB_DONE), kJobSucceeded);
    EXPECT_EQ(port.calls().back(), "counters");
}

TEST(JobRunnerTest, FirmwareReportsTheDownloadResult) {
    // Runs once with a working fake and once with the "firmware" exchange failing. WM_JOB_DONE
    // then carries kFirmwareDownloaded or kFirmwareDownloadFailed rather than the job result
    // codes.
    for (bool fails : {false, true}) {
        FakeDevicePort port;
        if (fails) port.failing = {"firmware"};
        MessageRecorder window;
        JobRunner runner(port, tables(), JobPauses::none());
        runner.start_firmware(":00000001FF\r\n", window.hwnd());
        EXPECT_EQ(window.wait_for(WM_JOB_DONE),
                  fails ? kFirmwareDownloadFailed : kFirmwareDownloaded);
        // On success the fake holds exactly the text that was passed to start_firmware.
        if (!fails) {
            EXPECT_EQ(port.firmware, ":00000001FF\r\n");
        }
    }
}

}  // namespace
}  // namespace zd30::jobs
