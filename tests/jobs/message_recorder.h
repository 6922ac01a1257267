#pragma once
// A message target for tests: records every posted message and lets the test
// wait for one.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/messages/messages.h"

namespace zd30::jobs::testing {

struct Posted {
    UINT msg;
    WPARAM wparam;
    friend bool operator==(const Posted&, const Posted&) = default;
};

class MessageRecorder {
public:
    MessageRecorder() {
        hwnd_ = register_message_target([this](UINT msg, WPARAM w, LPARAM) {
            std::lock_guard lock(mutex_);
            posted_.push_back({msg, w});
            arrived_.notify_all();
        });
    }
    ~MessageRecorder() { unregister_message_target(hwnd_); }

    HWND hwnd() const { return hwnd_; }

    // Waits (at most 10 s) for a message `msg` and returns its wparam.
    std::optional<WPARAM> wait_for(UINT msg) {
        std::unique_lock lock(mutex_);
        std::optional<WPARAM> found;
        arrived_.wait_for(lock, std::chrono::seconds(10), [&] {
            for (const Posted& p : posted_) {
                if (p.msg == msg) found = p.wparam;
            }
            return found.has_value();
        });
        return found;
    }

    std::vector<Posted> posted() {
        std::lock_guard lock(mutex_);
        return posted_;
    }

private:
    HWND hwnd_ = nullptr;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Posted> posted_;
};

}  // namespace zd30::jobs::testing
