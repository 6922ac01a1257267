/*
 * Tests the message targets that register_message_target creates and PostMessage posts to. A
 * handle accepts posts only while it is registered. Each post reaches only its own handle's
 * callback, and handles are not handed out again after they are unregistered. Posts from several
 * threads keep each thread's own order, and unregistering waits for a delivery that is already
 * running. Each test registers callbacks, posts, and unregisters before it checks what its
 * Received collected, so the checks run after deliveries have stopped.
 */
#include "platform/messages/messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Collects the (wParam, lParam) pairs a callback receives. The mutex lets callbacks that run on
// several poster threads append at the same time.
struct Received {
    std::mutex mutex;
    std::vector<std::pair<WPARAM, LPARAM>> items;
    void add(WPARAM w, LPARAM l) {
        std::lock_guard lock(mutex);
        items.emplace_back(w, l);
    }
};

// PostMessage and is_message_target must both refuse a null handle, a handle already unregistered
// and one never issued. The closed target's callback fails the test if anything reaches it.
TEST(PostMessage, RefusesHandlesThatNameNoOpenTarget) {
    HWND closed = register_message_target(
        [](UINT, WPARAM, LPARAM) { FAIL() << "delivered to a closed target"; });
    unregister_message_target(closed);
    // A handle value that no register_message_target call in this test returned.
    const HWND never_registered = reinterpret_cast<HWND>(std::uintptr_t{0x7fff0000});
    for (HWND hwnd : {HWND{nullptr}, closed, never_registered}) {
        EXPECT_FALSE(PostMessage(hwnd, WM_JOB_PROGRESS, 1, 0));
        EXPECT_FALSE(is_message_target(hwnd));
    }
    unregister_message_target(closed);  // twice is harmless
}

TEST(PostMessage, MessagesReachTheirOwnTarget) {
    Received a, b;
    // Each callback adds the message id to lParam, so the check can tell which message arrived at
    // which target. For ha that gives 1 + WM_JOB_DONE.
    HWND ha = register_message_target([&](UINT msg, WPARAM w, LPARAM l) { a.add(w, l + msg); });
    HWND hb = register_message_target([&](UINT msg, WPARAM w, LPARAM l) { b.add(w, l + msg); });
    ASSERT_NE(ha, nullptr);
    ASSERT_NE(ha, hb);
    EXPECT_TRUE(PostMessage(ha, WM_JOB_DONE, 7, 1));
    EXPECT_TRUE(PostMessage(hb, WM_HOOK_KEY, 8, 2));
    unregister_message_target(ha);
    unregister_message_target(hb);
    // Deliveries have finished by the time unregister returns, so the items are read without
    // taking the lock.
    ASSERT_EQ(a.items.size(), 1u);
    EXPECT_EQ(a.items[0], (std::pair<WPARAM, LPARAM>{7, 1 + LPARAM{WM_JOB_DONE}}));
    ASSERT_EQ(b.items.size(), 1u);
    EXPECT_EQ(b.items[0], (std::pair<WPARAM, LPARAM>{8, 2 + LPARAM{WM_HOOK_KEY}}));
}

// Registering again after two handles were unregistered must give a third, distinct value, so an
// old handle cannot name a newer target.
TEST(PostMessage, HandlesAreNeverReused) {
    HWND ha = register_message_target([](UINT, WPARAM, LPARAM) {});
    HWND hb = register_message_target([](UINT, WPARAM, LPARAM) {});
    unregister_message_target(ha);
    unregister_message_target(hb);
    HWND hc = register_message_target([](UINT, WPARAM, LPARAM) {});
    EXPECT_NE(hc, ha);
    EXPECT_NE(hc, hb);
    unregister_message_target(hc);
}

// Four threads each post 2000 messages, with wParam counting 0 to 1999 and lParam holding the
// thread number. Posts from different threads may interleave, but each thread's own posts must
// arrive in order.
TEST(PostMessage, KeepsEachThreadsOrderAcrossThreads) {
    constexpr int kThreads = 4, kPerThread = 2000;
    Received got;
    HWND hwnd = register_message_target([&](UINT, WPARAM w, LPARAM l) { got.add(w, l); });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([=] {
            for (int i = 0; i < kPerThread; ++i)
                EXPECT_TRUE(PostMessage(hwnd, WM_JOB_PROGRESS, i, t));
        });
    for (auto& th : threads) th.join();
    unregister_message_target(hwnd);
    std::vector<int> next(kThreads, 0);
    // next[l] is the wParam expected next from thread l. For example, once thread 2's messages 0
    // and 1 have arrived, next[2] is 2, and the next item from thread 2 must carry wParam 2.
    for (auto [w, l] : got.items) EXPECT_EQ(static_cast<int>(w), next[l]++) << "thread " << l;
    // Every counter reaching 2000 shows that no post was lost or delivered twice.
    for (int n : next) EXPECT_EQ(n, kPerThread);
}

// The callback sleeps 50 ms while the main thread unregisters. Unregister must block until that
// delivery ends, and later posts are refused, so exactly one delivery happens.
TEST(PostMessage, UnregisterWaitsForADeliveryInProgressAndShutsOutLaterOnes) {
    std::atomic<bool> inside{false}, finished{false};
    std::atomic<int> deliveries{0};
    HWND hwnd = register_message_target([&](UINT, WPARAM, LPARAM) {
        ++deliveries;
        inside = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    // The post runs on its own thread so that the main thread can unregister while the callback is
    // still asleep. The loop below spins until the callback has started.
    std::thread poster([&] { PostMessage(hwnd, WM_JOB_PROGRESS, 0, 0); });
    while (!inside) std::this_thread::yield();
    unregister_message_target(hwnd);
    EXPECT_TRUE(finished) << "unregister returned while a delivery was running";
    EXPECT_FALSE(PostMessage(hwnd, WM_JOB_PROGRESS, 1, 0));
    poster.join();
    EXPECT_EQ(deliveries, 1);
}

}  // namespace
