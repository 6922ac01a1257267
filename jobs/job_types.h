#pragma once
// The kinds of device job, the pauses their threads make, and what their
// completion message carries.

#include <chrono>

#include "platform/messages/messages.h"

namespace zd30::jobs {

// Job types as the callers number them.
enum class JobType : int {
    kWriteKeys = 1,
    kReadAll = 3,  // keys, then backlight
    kWriteBacklight = 4,
    kReadCounters = 5,
    kReadBacklight = 6,
};

// True for the numbers of JobType.
constexpr bool is_job_type(int value) { return value == 1 || (value >= 3 && value <= 6); }

// Pauses of the job threads: after a key write (before reporting done),
// between the key and the backlight read of ReadAll, and after a single-step
// job. The keyboard gets this time to store or prepare what it was sent.
struct JobPauses {
    std::chrono::milliseconds after_key_write{1000};
    std::chrono::milliseconds between_reads{2000};
    std::chrono::milliseconds after_single_step{1000};

    // No pauses (tests).
    static constexpr JobPauses none() {
        using std::chrono::milliseconds;
        return JobPauses{milliseconds{0}, milliseconds{0}, milliseconds{0}};
    }
};

// The wparam of WM_JOB_DONE from a device job.
inline constexpr WPARAM kJobSucceeded = 0;
inline constexpr WPARAM kJobFailed = 1;  // a library call of the job failed

// The wparam of WM_JOB_DONE from a firmware download.
inline constexpr WPARAM kFirmwareDownloaded = 1;
inline constexpr WPARAM kFirmwareDownloadFailed = 2;

// Posted (wparam 0) by a job that had to wait for an earlier one, a
// cancelled job still finishing its exchange, when that one has ended and
// this job's own exchange begins.
inline constexpr UINT kJobStartedMessage = WM_USER + 105;

// The part of a job that talks to the keyboard; a failed job names the one
// that failed.
enum class JobStep {
    kKeys,
    kBacklight,
    kCounters,
    kFirmware,
};

// Progress that single-step jobs post once their step is done, and the
// count at which any progress is complete.
inline constexpr WPARAM kProgressComplete = 150;

}  // namespace zd30::jobs
