// Small helpers for the file-descriptor based transports.
#pragma once

namespace zd30 {

// Waits until fd is readable (or reports hang-up / error), at most timeout_ms.
// Interrupted waits resume with the remaining time. True when readable.
bool wait_readable(int fd, int timeout_ms);

// True when fd reports a hang-up or an error (POLLHUP, POLLERR): the other
// end of the connection is gone, or the device node was removed. Does not
// wait; false for an invalid fd.
bool hung_up(int fd);

// True for the errno values of a connection whose other end is gone: the
// device was removed (ENODEV), the peer closed or reset it (EPIPE,
// ECONNRESET, ENOTCONN, ESHUTDOWN).
bool is_lost_connection_error(int error_number);

// Closes fd if it is valid and sets it to -1.
void close_fd(int& fd);

// Takes a non-blocking exclusive advisory lock (flock) on the open file fd.
// False only when another open file holds the lock (another program, or
// another connection of this one); a file system without locks counts as
// taken. The lock ends when fd is closed or the process ends.
bool try_lock_exclusive(int fd);

}  // namespace zd30
