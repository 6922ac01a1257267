#pragma once
// A message target that keeps every WM_HOOK_KEY posted to it and counts the
// WM_HOOK_NO_SHORTCUTS, for the capture tests. Posts may come from the
// capture's own thread.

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
              std::lock_guard guard(lock_);
              if (msg == WM_HOOK_KEY) posts_.push_back({w, l});
              if (msg == WM_HOOK_NO_SHORTCUTS) ++no_shortcuts_;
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

    // How many times the capture said the desktop keeps its shortcuts.
    int no_shortcuts() {
        std::lock_guard guard(lock_);
        return no_shortcuts_;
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
    int no_shortcuts_ = 0;
    HWND target_;
};

}  // namespace zd30::test
