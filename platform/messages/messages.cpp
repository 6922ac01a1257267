#include "platform/messages/messages.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// One registered target. Its mutex is held for the whole of a delivery, so
// closing waits for a delivery in progress and then shuts every later one out.
struct Target {
    std::mutex mutex;
    bool open = true;
    MessageDeliverFn deliver;
};

class Registry {
public:
    HWND add(MessageDeliverFn deliver) {
        auto target = std::make_shared<Target>();
        target->deliver = std::move(deliver);
        std::lock_guard lock(mutex_);
        const std::uintptr_t id = ++last_id_;
        targets_.emplace(id, std::move(target));
        return to_handle(id);
    }

    std::shared_ptr<Target> take(HWND hwnd) {
        std::lock_guard lock(mutex_);
        auto it = targets_.find(from_handle(hwnd));
        if (it == targets_.end()) return nullptr;
        auto target = std::move(it->second);
        targets_.erase(it);
        return target;
    }

    std::shared_ptr<Target> find(HWND hwnd) {
        std::lock_guard lock(mutex_);
        auto it = targets_.find(from_handle(hwnd));
        return it == targets_.end() ? nullptr : it->second;
    }

private:
    // Handles are ids spaced like aligned pointers, so that they look and
    // compare like the window handles callers expect; 0 stays the null handle.
    static HWND to_handle(std::uintptr_t id) { return reinterpret_cast<HWND>(id << 4); }
    static std::uintptr_t from_handle(HWND hwnd) {
        return reinterpret_cast<std::uintptr_t>(hwnd) >> 4;
    }

    std::mutex mutex_;
    std::uintptr_t last_id_ = 0;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Target>> targets_;
};

// Never destroyed: a worker thread that outlives main() (a cancelled job
// running to its end) may still post while the process exits.
Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

}  // namespace

HWND register_message_target(MessageDeliverFn deliver) {
    if (!deliver) return nullptr;
    return registry().add(std::move(deliver));
}

void unregister_message_target(HWND hwnd) {
    if (hwnd == nullptr) return;
    auto target = registry().take(hwnd);
    if (!target) return;
    std::lock_guard lock(target->mutex);
    target->open = false;
    target->deliver = nullptr;
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (hwnd == nullptr) return false;
    auto target = registry().find(hwnd);
    if (!target) return false;
    std::lock_guard lock(target->mutex);
    if (!target->open) return false;
    target->deliver(msg, wparam, lparam);
    return true;
}

bool is_message_target(HWND hwnd) { return hwnd != nullptr && registry().find(hwnd) != nullptr; }
