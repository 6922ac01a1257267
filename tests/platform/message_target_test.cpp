/*
 * Checks MessageTarget, a handler object with an hwnd that PostMessage can reach from any thread.
 * Its posts are delivered through the Qt event loop on the thread that owns the target.
 */
#include "platform/qt/message_target.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// One QCoreApplication serves the whole test program and is made on first use. argc and argv are
// static because QCoreApplication keeps references to them for its lifetime.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Pumps the event loop in 10 ms slices until done() holds or 5 s pass, so a lost post fails the
// checks instead of hanging.
void process_until(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(MessageTarget, DeliversPostsFromWorkerThreadsOnItsOwnThreadInOrder) {
    app();
    constexpr int kThreads = 3, kPerThread = 500;
    std::vector<std::vector<WPARAM>> got(kThreads);
    bool wrong_thread = false;
    const auto ui_thread = std::this_thread::get_id();
    // lparam carries the sending thread and wparam its counter, so got[t] must end up as 0..499 in
    // order.
    MessageTarget target([&](UINT msg, WPARAM w, LPARAM l) {
        EXPECT_EQ(msg, WM_JOB_PROGRESS);
        if (std::this_thread::get_id() != ui_thread) wrong_thread = true;
        got[static_cast<size_t>(l)].push_back(w);
    });
    ASSERT_NE(target.hwnd(), nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) PostMessage(target.hwnd(), WM_JOB_PROGRESS, i, t);
        });
    // Every post is queued before any is processed; delivery happens only inside process_until, on
    // this thread.
    for (auto& th : threads) th.join();
    process_until([&] {
        size_t total = 0;
        for (auto& g : got) total += g.size();
        return total == kThreads * kPerThread;
    });
    EXPECT_FALSE(wrong_thread);
    for (auto& g : got) {
        ASSERT_EQ(g.size(), size_t{kPerThread});
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(g[i], WPARAM(i));
    }
}

TEST(MessageTarget, NothingReachesADestroyedTargetWhileWorkersKeepPosting) {
    app();
    auto delivered = std::make_shared<std::atomic<int>>(0);
    auto target =
        std::make_unique<MessageTarget>([delivered](UINT, WPARAM, LPARAM) { ++*delivered; });
    const HWND hwnd = target->hwnd();
    std::atomic<bool> stop{false};
    std::atomic<int> accepted{0};
    // The worker posts until stopped, while this thread waits for 100 accepted posts, so events
    // are still queued when the target is destroyed.
    std::thread worker([&] {
        while (!stop) accepted += PostMessage(hwnd, WM_JOB_PROGRESS, 0, 0) ? 1 : 0;
    });
    while (accepted < 100) std::this_thread::yield();
    target.reset();  // queued events are dropped with the object
    const int after_close = *delivered;
    // A post to the hwnd of a destroyed target is refused.
    EXPECT_FALSE(PostMessage(hwnd, WM_JOB_DONE, 0, 0));
    stop = true;
    worker.join();
    // Flushes whatever is still queued, none of which may reach the handler; its counter is shared
    // so it can still be read after the target is gone.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(*delivered, after_close);
}

}  // namespace
