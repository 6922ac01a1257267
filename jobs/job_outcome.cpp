/*
 * Copies a finished job's read data into the configuration, and guards the one-time handoff of the
 * outcome from worker to user-interface thread with a mutex.
 */
#include "jobs/job_outcome.h"

namespace zd30::jobs {

bool JobOutcome::apply_to(model::Configuration& config) const {
    if (failed) return false;
    if (keys) keys->apply_to(config);
    if (backlight) config.backlight = *backlight;
    if (counters) config.press_counters = *counters;
    // False when no part was present, as for a successful write job.
    return keys || backlight || counters;
}

void JobTicket::finish(JobOutcome outcome) {
    std::lock_guard lock(mutex_);
    // Only the first outcome is kept.
    if (!outcome_) outcome_ = std::move(outcome);
}

bool JobTicket::finished() const {
    std::lock_guard lock(mutex_);
    return outcome_.has_value();
}

std::optional<JobOutcome> JobTicket::outcome() const {
    std::lock_guard lock(mutex_);
    return outcome_;
}

}  // namespace zd30::jobs
