#pragma once
// A message target that keeps every WM_HOOK_KEY posted to it, for the
// capture tests. Posts may come from the capture's own thread.

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/messages/messages.h"

namespace zd30::test {

struct PostedKey {
    WPARAM wparam;
    LPARAM lparam;
    bool operator==(const PostedKey&) const = default;
};

class PostRecorder {
public:
    PostRecorder()
        : target_(register_message_target([this](UINT msg, WPARAM w, LPARAM l) {
              if (msg != WM_HOOK_KEY) return;
              std::lock_guard guard(lock_);
              posts_.push_back({w, l});
          })) {}
    ~PostRecorder() { close(); }
    PostRecorder(const PostRecorder&) = delete;
    PostRecorder& operator=(const PostRecorder&) = delete;

    HWND target() const { return target_; }
    void close() { unregister_message_target(target_); }

    std::vector<PostedKey> posts() {
        std::lock_guard guard(lock_);
        return posts_;
    }

    // Waits up to `limit` until at least `count` posts arrived.
    bool wait_for(size_t count, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (posts().size() < count) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

private:
    std::mutex lock_;
    std::vector<PostedKey> posts_;
    HWND target_;
};

}  // namespace zd30::test
