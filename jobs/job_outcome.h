#pragma once
// What a job hands back to the user-interface thread, and the ticket through
// which it does so. The worker fills the outcome privately and publishes it
// before posting WM_JOB_DONE; the user-interface thread takes it when that
// message arrives and applies it to the configuration itself.

#include <memory>
#include <mutex>
#include <optional>

#include "jobs/job_types.h"
#include "jobs/key_store.h"
#include "model/backlight_table.h"
#include "model/configuration.h"

namespace zd30::jobs {

struct JobOutcome {
    bool failed = false;                             // some library call failed
    JobStep failed_step = JobStep::kKeys;            // when failed: the step that did
    std::optional<KeyStore> keys;                    // set by a key read
    std::optional<model::BacklightTable> backlight;  // set by a backlight read
    std::optional<model::PressCounters> counters;    // set by a counter read

    // Copies what a successful job read into `config`. A failed job changes
    // nothing (its data may be partial); returns whether anything was applied.
    bool apply_to(model::Configuration& config) const;
};

// Shared by one job's worker thread and whoever started it.
class JobTicket {
public:
    // `waits_for_earlier`: the job was started while an earlier one still
    // ran, and begins only when that one has ended.
    explicit JobTicket(bool waits_for_earlier = false) : waits_for_earlier_(waits_for_earlier) {}

    // True when the job had to wait for an earlier one (it posts
    // kJobStartedMessage when its own exchange begins).
    bool waits_for_earlier() const { return waits_for_earlier_; }

    // Worker side: publishes the outcome; later calls are ignored.
    void finish(JobOutcome outcome);
    // True once the worker published its outcome.
    bool finished() const;
    // The outcome once finished (a copy), nothing before.
    std::optional<JobOutcome> outcome() const;

private:
    const bool waits_for_earlier_;
    mutable std::mutex mutex_;
    std::optional<JobOutcome> outcome_;
};

using JobTicketPtr = std::shared_ptr<JobTicket>;

}  // namespace zd30::jobs
