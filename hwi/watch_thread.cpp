/*
 * Runs a thread that polls a descriptor together with an eventfd and calls on_readable each time
 * the descriptor is readable. The loop ends when the destructor writes to the eventfd or the
 * descriptor reports an error. The destructor then joins the thread, closes the eventfd and runs
 * cleanup. If eventfd creation fails, no thread starts, but cleanup still runs.
 */
#include "hwi/watch_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "hwi/fd_io.h"

namespace zd30 {

DeviceWatch::~DeviceWatch() = default;

WatchThread::WatchThread(int fd, std::function<void()> on_readable, std::function<void()> cleanup)
    : fd_(fd),
      stop_fd_(::eventfd(0, EFD_CLOEXEC)),
      on_readable_(std::move(on_readable)),
      cleanup_(std::move(cleanup)) {
    if (stop_fd_ >= 0) thread_ = std::thread([this] { run(); });
}

WatchThread::~WatchThread() {
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(stop_fd_, &one, sizeof one);
        thread_.join();
    }
    close_fd(stop_fd_);
    if (cleanup_) cleanup_();
}

void WatchThread::run() {
    for (;;) {
        pollfd fds[2] = {{stop_fd_, POLLIN, 0}, {fd_, POLLIN, 0}};
        const int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || (fds[0].revents & POLLIN)) return;
        if (fds[1].revents & (POLLERR | POLLNVAL)) return;
        if (fds[1].revents & POLLIN) on_readable_();
    }
}

}  // namespace zd30
