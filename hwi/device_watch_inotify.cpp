/*
 * Watches a directory with inotify and reports only changes to .path or .sock files.
 * watch_socket_directory opens a non-blocking descriptor, watches the directory for creation,
 * removal, renames and finished writes, and hands the descriptor, a handler that drains its events
 * and a cleanup that closes it to a WatchThread.
 */
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

#include "hwi/device_watch.h"
#include "hwi/fd_io.h"
#include "hwi/watch_thread.h"

namespace zd30 {

namespace {

bool is_interface_file(std::string_view name) {
    return name.ends_with(".path") || name.ends_with(".sock");
}

// Drains pending events; true when one of them concerns an interface file.
bool drain_events(int fd) {
    alignas(inotify_event) char buffer[4096];
    bool relevant = false;
    // One read per call; with nothing pending the non-blocking read returns -1, the loop never
    // runs and the result is false.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    for (ssize_t pos = 0; pos + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
        inotify_event event;
        std::memcpy(&event, buffer + pos, sizeof event);
        // The name follows the fixed header and is zero-padded to event.len, hence the strnlen
        // bounded by len.
        const char* name = buffer + pos + sizeof(inotify_event);
        if (event.len > 0 && is_interface_file(std::string_view(name, strnlen(name, event.len))))
            relevant = true;
        // Each record is the header plus its padded name, so this lands on the next record.
        pos += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
    }
    return relevant;
}

}  // namespace

std::unique_ptr<DeviceWatch> watch_socket_directory(const std::string& dir,
                                                    DeviceChangeFn on_change) {
    int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return nullptr;
    if (::inotify_add_watch(fd, dir.c_str(),
                            IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_CLOSE_WRITE) <
        0) {
        close_fd(fd);
        return nullptr;
    }
    auto watch = std::make_unique<WatchThread>(
        fd,
        [fd, on_change] {
            if (drain_events(fd) && on_change) on_change();
        },
        [fd]() mutable { close_fd(fd); });
    if (!watch->started()) return nullptr;
    return watch;
}

}  // namespace zd30
