#pragma once
// Waits for a device job on the tool's main thread: a message target whose
// deliver callback only queues, and a loop that draws a progress bar on
// stderr (when stderr is a terminal) until WM_JOB_DONE arrives.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "platform/messages/messages.h"

namespace zd30::cli {

class JobWaiter {
public:
    // `full_count` is the progress count of a complete job (408 slots for the
    // key jobs, 150 for the others); `label` names the job on the bar.
    JobWaiter(int full_count, std::string label);
    ~JobWaiter();

    JobWaiter(const JobWaiter&) = delete;
    JobWaiter& operator=(const JobWaiter&) = delete;

    // The handle to give the job.
    HWND hwnd() const { return hwnd_; }

    // Draws progress until the job is done and returns WM_JOB_DONE's wparam.
    WPARAM wait();

private:
    struct Message {
        UINT msg;
        WPARAM wparam;
    };
    void draw(int percent);

    int full_count_;
    std::string label_;
    bool show_bar_;
    int shown_percent_ = -1;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Message> queue_;
    HWND hwnd_ = nullptr;
};

// Progress count of a complete key write or read: one post per slot 0..407.
inline constexpr int kKeyJobFullCount = 408;
// Progress count of a complete single-step job or firmware download.
inline constexpr int kStepJobFullCount = 150;

}  // namespace zd30::cli
