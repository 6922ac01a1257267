/*
 * Descriptor helpers for the transports: a bounded wait for input, a non-blocking hang-up check,
 * lost-connection error classes, closing, and an advisory lock.
 */
#include "hwi/fd_io.h"

#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace zd30 {

bool wait_readable(int fd, int timeout_ms) {
    if (fd < 0) return false;
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so an EINTR retry polls only the remaining time: 3000 ms with
    // 1200 spent resumes with about 1800.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // A left of 0 still polls once without waiting.
        if (left < 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left));
        if (n > 0) return true;  // readable, or hang-up/error which the read then reports
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

bool hung_up(int fd) {
    if (fd < 0) return false;
    pollfd p{fd, 0, 0};  // POLLHUP and POLLERR are reported whatever is asked
    int n;
    do n = ::poll(&p, 1, 0);
    while (n < 0 && errno == EINTR);
    return n > 0 && (p.revents & (POLLHUP | POLLERR)) != 0;
}

bool is_lost_connection_error(int error_number) {
    return error_number == ENODEV || error_number == EPIPE || error_number == ECONNRESET ||
           error_number == ENOTCONN || error_number == ESHUTDOWN;
}

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    // Setting -1 makes a second call on the same variable close nothing.
    fd = -1;
}

bool try_lock_exclusive(int fd) {
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    // EWOULDBLOCK alone means another open file holds the lock; any other failure counts as taken.
    return result == 0 || errno != EWOULDBLOCK;
}

}  // namespace zd30
