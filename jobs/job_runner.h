#pragma once
// Runs device jobs on worker threads, one job at a time on the device.
//
// Every job gets a thread of its own and reports to the window that started
// it: WM_JOB_PROGRESS while it runs, then WM_JOB_DONE with kJobSucceeded or
// kJobFailed (firmware: kFirmwareDownloaded or kFirmwareDownloadFailed). Its
// outcome is in its ticket before WM_JOB_DONE is posted. A job whose window
// has closed (cancelled) runs on to its end; its posts then go nowhere.
//
// One job at a time: a job's thread first waits for the job started before
// it, so a new job never touches the keyboard while a cancelled one still
// runs. Every exchange is bounded by the transport's read timeout, so the
// wait is bounded too. A job that waits says so in its ticket, and posts
// kJobStartedMessage to its window when its own exchange begins.
//
// Use from one thread (the user-interface thread or the tool's main thread).

#include <atomic>
#include <string>
#include <thread>

#include "jobs/device_port.h"
#include "jobs/job_outcome.h"
#include "jobs/job_types.h"
#include "model/configuration.h"
#include "model/key_tables.h"

namespace zd30::jobs {

class JobRunner {
public:
    // `port` and `tables` must outlive the runner.
    JobRunner(DevicePort& port, const model::KeyTables& tables, JobPauses pauses = {});
    // Waits for every job started (each is bounded; see above).
    ~JobRunner();

    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    // Starts job `type`. The parts of `config` that the job sends or updates
    // are copied now, on the caller's thread; the job never touches `config`.
    // Messages go to `window` (null: none).
    JobTicketPtr start(JobType type, const model::Configuration& config, HWND window);

    // Starts a firmware download of `text` (records, each ended by CR LF).
    JobTicketPtr start_firmware(std::string text, HWND window);

    // True when no job started here is still running (a cancelled one
    // included): the caller may then use the device object itself.
    bool idle() const { return running_.load() == 0; }

    // Waits until idle (bounded like every job).
    void wait_until_idle();

private:
    struct Work;
    JobTicketPtr launch(Work work, HWND window);

    DevicePort& port_;
    const model::KeyTables& tables_;
    JobPauses pauses_;
    std::thread last_;             // the most recent job; it waits for the one before
    std::atomic<int> running_{0};  // jobs started and not yet ended
};

}  // namespace zd30::jobs
