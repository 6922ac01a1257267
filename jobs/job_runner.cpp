#include "jobs/job_runner.h"

#include <functional>
#include <utility>

#include "jobs/job_routines.h"

namespace zd30::jobs {

// One job's body: runs on the worker thread with the job's window and
// returns its outcome; done_ok / done_failed are the WM_JOB_DONE codes.
struct JobRunner::Work {
    std::function<JobOutcome(HWND)> run;
    WPARAM done_ok = kJobSucceeded;
    WPARAM done_failed = kJobFailed;
};

namespace {

void pause(std::chrono::milliseconds duration) {
    if (duration.count() > 0) std::this_thread::sleep_for(duration);
}

// Single-step jobs show a full bar, then give the keyboard its pause.
void finish_single_step(HWND window, bool ok, const JobPauses& pauses) {
    PostMessage(window, WM_JOB_PROGRESS, kProgressComplete, 0);
    if (ok) pause(pauses.after_single_step);
}

}  // namespace

JobRunner::JobRunner(DevicePort& port, const model::KeyTables& tables, JobPauses pauses)
    : port_(port), tables_(tables), pauses_(pauses) {}

JobRunner::~JobRunner() { wait_until_idle(); }

void JobRunner::wait_until_idle() {
    // The last job waits for the one before it, so joining it waits for all.
    if (last_.joinable()) last_.join();
}

JobTicketPtr JobRunner::start(JobType type, const model::Configuration& config, HWND window) {
    DevicePort& port = port_;
    const model::KeyTables& tables = tables_;
    const JobPauses pauses = pauses_;
    Work work;
    switch (type) {
        case JobType::kWriteKeys:
            work.run = [&port, &tables, pauses, keys = KeyStore::of(config)](HWND w) {
                JobOutcome out;
                out.failed = !write_keys(port, tables, keys, w);
                out.failed_step = JobStep::kKeys;
                if (!out.failed) pause(pauses.after_key_write);
                return out;
            };
            break;
        case JobType::kReadAll:
            work.run = [&port, &tables, pauses, keys = KeyStore::of(config),
                        backlight = config.backlight](HWND w) mutable {
                JobOutcome out;
                // A failed key read ends the job: its data is not taken anyway.
                out.failed = !read_keys(port, tables, keys, w);
                out.failed_step = JobStep::kKeys;
                if (!out.failed) {
                    pause(pauses.between_reads);
                    out.failed = !read_backlight(port, backlight);
                    out.failed_step = JobStep::kBacklight;
                }
                out.keys = std::move(keys);
                out.backlight = backlight;
                return out;
            };
            break;
        case JobType::kWriteBacklight:
            work.run = [&port, pauses, backlight = config.backlight](HWND w) {
                JobOutcome out;
                out.failed = !write_backlight(port, backlight);
                out.failed_step = JobStep::kBacklight;
                finish_single_step(w, !out.failed, pauses);
                return out;
            };
            break;
        case JobType::kReadCounters:
            work.run = [&port, pauses, counters = config.press_counters](HWND w) mutable {
                JobOutcome out;
                out.failed = !read_counters(port, counters);
                out.failed_step = JobStep::kCounters;
                out.counters = counters;
                finish_single_step(w, !out.failed, pauses);
                return out;
            };
            break;
        case JobType::kReadBacklight:
            work.run = [&port, pauses, backlight = config.backlight](HWND w) mutable {
                JobOutcome out;
                out.failed = !read_backlight(port, backlight);
                out.failed_step = JobStep::kBacklight;
                out.backlight = backlight;
                finish_single_step(w, !out.failed, pauses);
                return out;
            };
            break;
    }
    if (!work.run) {
        // Not a job type: report the failure like any other job would.
        work.run = [](HWND) { return JobOutcome{.failed = true}; };
    }
    return launch(std::move(work), window);
}

JobTicketPtr JobRunner::start_firmware(std::string text, HWND window) {
    DevicePort& port = port_;
    Work work;
    work.done_ok = kFirmwareDownloaded;
    work.done_failed = kFirmwareDownloadFailed;
    work.run = [&port, text = std::move(text)](HWND w) mutable {
        JobOutcome out;
        // The library reads a zero-terminated text; std::string keeps the zero.
        out.failed = text.empty() ||
                     !port.WriteFirmwareToKeyboard(text.data(), static_cast<int>(text.size()), w);
        out.failed_step = JobStep::kFirmware;
        return out;
    };
    return launch(std::move(work), window);
}

JobTicketPtr JobRunner::launch(Work work, HWND window) {
    // An earlier job still running (a cancelled one) keeps the keyboard until
    // it ends; this one waits for it and says when it begins.
    auto ticket = std::make_shared<JobTicket>(!idle());
    ++running_;
    last_ = std::thread([previous = std::move(last_), work = std::move(work), ticket, window,
                         &running = running_]() mutable {
        if (previous.joinable()) previous.join();
        if (ticket->waits_for_earlier()) PostMessage(window, kJobStartedMessage, 0, 0);
        JobOutcome out = work.run(window);
        const WPARAM code = out.failed ? work.done_failed : work.done_ok;
        ticket->finish(std::move(out));
        --running;
        PostMessage(window, WM_JOB_DONE, code, 0);
    });
    return ticket;
}

}  // namespace zd30::jobs
