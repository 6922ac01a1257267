// A thread that waits on one file descriptor and a stop signal.
#pragma once

#include <functional>
#include <thread>

#include "hwi/device_watch.h"

namespace zd30 {

// Owns `fd` (closed on destruction) and calls onReadable on its thread each
// time fd becomes readable, until destroyed. onReadable must consume what
// made fd readable.
class WatchThread : public DeviceWatch {
public:
    WatchThread(int fd, std::function<void()> onReadable, std::function<void()> cleanup);
    ~WatchThread() override;

    // False when the thread could not be set up; the object is then inert.
    bool started() const { return stopFd_ >= 0; }

private:
    void run();

    int fd_;
    int stopFd_;
    std::function<void()> onReadable_;
    std::function<void()> cleanup_;
    std::thread thread_;
};

}  // namespace zd30
