// Small helpers for the file-descriptor based transports.
#pragma once

namespace zd30 {

// Waits until fd is readable (or reports hang-up / error), at most timeoutMs.
// Interrupted waits resume with the remaining time. True when readable.
bool waitReadable(int fd, int timeoutMs);

// Closes fd if it is valid and sets it to -1.
void closeFd(int& fd);

}  // namespace zd30
