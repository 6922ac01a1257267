// Small helpers for the file-descriptor based transports.
#pragma once

namespace zd30 {

// Waits until fd is readable (or reports hang-up / error), at most timeout_ms.
// Interrupted waits resume with the remaining time. True when readable.
bool wait_readable(int fd, int timeout_ms);

// Closes fd if it is valid and sets it to -1.
void close_fd(int& fd);

}  // namespace zd30
