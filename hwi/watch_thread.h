// A thread that waits on one file descriptor and a stop signal.
#pragma once

#include <functional>
#include <thread>

#include "hwi/device_watch.h"

namespace zd30 {

// Owns `fd` (closed on destruction) and calls on_readable on its thread each
// time fd becomes readable, until destroyed. on_readable must consume what
// made fd readable.
class WatchThread : public DeviceWatch {
public:
    WatchThread(int fd, std::function<void()> on_readable, std::function<void()> cleanup);
    ~WatchThread() override;

    // False when the thread could not be set up; the object is then inert.
    bool started() const { return stop_fd_ >= 0; }

private:
    void run();

    int fd_;
    int stop_fd_;
    std::function<void()> on_readable_;
    std::function<void()> cleanup_;
    std::thread thread_;
};

}  // namespace zd30
