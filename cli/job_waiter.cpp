/*
 * Waits on the tool's thread for a device job. The constructor registers a message target whose
 * callback only queues the message and its wparam under the mutex and wakes wait(). wait() takes
 * messages in arrival order, redraws the bar on WM_JOB_PROGRESS and returns on WM_JOB_DONE, and
 * the destructor unregisters the target.
 */
#include "cli/job_waiter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace zd30::cli {
namespace {

constexpr int kBarWidth = 40;

}  // namespace

JobWaiter::JobWaiter(int full_count, std::string label)
    : full_count_(std::max(1, full_count)),
      label_(std::move(label)),
      show_bar_(isatty(STDERR_FILENO) == 1) {
    hwnd_ = register_message_target([this](UINT msg, WPARAM wparam, LPARAM) {
        std::lock_guard lock(mutex_);
        queue_.push_back({msg, wparam});
        arrived_.notify_one();
    });
}

JobWaiter::~JobWaiter() { unregister_message_target(hwnd_); }

WPARAM JobWaiter::wait() {
    for (;;) {
        Message m;
        {
            std::unique_lock lock(mutex_);
            arrived_.wait(lock, [this] { return !queue_.empty(); });
            m = queue_.front();
            queue_.pop_front();
        }
        if (m.msg == WM_JOB_DONE) {
            // The newline ends the bar's line only when a bar was drawn.
            if (shown_percent_ >= 0) std::fputc('\n', stderr);
            return m.wparam;
        }
        if (m.msg == WM_JOB_PROGRESS) {
            // Key jobs count slots from 0, so slot n means n + 1 are done.
            const long long done = full_count_ == kKeyJobFullCount ? m.wparam + 1 : m.wparam;
            draw(static_cast<int>(std::clamp<long long>(done * 100 / full_count_, 0, 100)));
        }
    }
}

void JobWaiter::draw(int percent) {
    // Unchanged percents are skipped, so the bar is redrawn at most 101 times; '\r' overwrites the
    // line each time.
    if (!show_bar_ || percent == shown_percent_) return;
    shown_percent_ = percent;
    const int filled = percent * kBarWidth / 100;
    std::fprintf(stderr, "\r%s [%s%s] %3d%%", label_.c_str(), std::string(filled, '#').c_str(),
                 std::string(kBarWidth - filled, '.').c_str(), percent);
    std::fflush(stderr);
}

}  // namespace zd30::cli
