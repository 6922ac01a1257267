// Socket-directory transport: each interface is DIR/STEM.path (its
// interface path as UTF-8 text) and DIR/STEM.sock (a SOCK_SEQPACKET socket
// the device listens on). Every report is one 65-byte message, report id
// first. The device closing the connection or removing its files is an
// unplug.
#pragma once

#include <string>

#include "hwi/hid_backend.h"

namespace zd30 {

class ZD30_HWI_EXPORT SocketDirBackend : public HidBackend {
public:
    explicit SocketDirBackend(std::string dir);

    // Interfaces in byte order of their stems; a .path file that cannot be
    // read is skipped. Empty when the directory cannot be listed.
    std::vector<HidInterface> enumerate() override;

    // Locks the interface's .path file (flock) and connects to its socket.
    // A lock held by another program, or a refused connection, gives a
    // connection whose transfers fail (occupied() tells the first).
    std::unique_ptr<HidConnection> open(const HidInterface& iface) override;

private:
    std::string dir_;
};

}  // namespace zd30
