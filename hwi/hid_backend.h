// The HID transport seen from the library: a backend lists interfaces and
// opens one; a connection moves whole reports. Backends: hidraw
// (hid_hidraw.h), the socket directory (hid_socket_dir.h), fakes in tests.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "hwi/hwi_export.h"

namespace zd30 {

// One HID interface as discovery lists it.
struct HidInterface {
    std::wstring path;  // interface path in the Windows form, lower-case
    std::string node;   // what the backend opens: /dev/hidrawN or DIR/STEM.sock
};

// An open interface. Used by one thread at a time.
class ZD30_HWI_EXPORT HidConnection {
public:
    virtual ~HidConnection();

    // Sends one output report (report id first). True when the whole report
    // was accepted by the platform. A platform may accept a report before
    // the device has it (a socket queues it): confirm_delivery tells.
    virtual bool write_report(const unsigned char* report, std::size_t length) = 0;

    // Receives one input report into buffer, report id first (a backend whose
    // platform drops the id of an unnumbered report puts 0 there). Waits at
    // most timeout_ms. Returns the number of bytes stored (at most capacity),
    // or -1 on timeout, unplug or any other failure.
    virtual long read_report(unsigned char* buffer, std::size_t capacity, int timeout_ms) = 0;

    // Waits until the device has taken every report written so far, at most
    // timeout_ms, and checks that the connection still stands. False when
    // the connection broke or hung up (the device went away before it took
    // them: lost() is then true), or when the device did not take them in
    // time. This default suits a platform whose writes complete only once
    // the device has the report: it checks only that nothing found the
    // connection lost.
    virtual bool confirm_delivery(int timeout_ms);

    // True when the interface was held by another program when this
    // connection was opened (its exclusive lock was refused); every transfer
    // then fails.
    virtual bool occupied() const { return false; }

    // True once a transfer or a check found the connection broken: the
    // device hung up, was removed (ENODEV) or closed its end (EPIPE). The
    // device is gone for this connection; every later transfer fails. May
    // be asked from any thread.
    bool lost() const { return lost_.load(); }

protected:
    // Backends call this when a transfer or check finds the connection broken.
    void mark_lost() { lost_.store(true); }

private:
    std::atomic<bool> lost_{false};
};

class ZD30_HWI_EXPORT HidBackend {
public:
    virtual ~HidBackend();

    // The present HID interfaces in the platform's order. Empty when the list
    // cannot be obtained.
    virtual std::vector<HidInterface> enumerate() = 0;

    // Opens an interface for reading and writing and takes an exclusive
    // advisory lock on it, so that one program at a time talks to the
    // keyboard; the lock lasts as long as the connection. Never null: an
    // interface that cannot be opened (locked by another program, gone)
    // gives a connection whose transfers fail.
    virtual std::unique_ptr<HidConnection> open(const HidInterface& iface) = 0;
};

// The backend the environment selects: the socket directory named by
// ZD30_HID_DIR when it is set and non-empty, otherwise hidraw on this system.
ZD30_HWI_EXPORT std::shared_ptr<HidBackend> select_hid_backend();

// How long a read waits: ZD30_HID_READ_TIMEOUT_MS when it holds a positive
// number, otherwise 3000.
ZD30_HWI_EXPORT int hid_read_timeout_ms();

// The interface class identifier that ends every interface path.
inline constexpr const wchar_t* kHidInterfaceClassSuffix =
    L"#{4d1e55b2-f16f-11cf-88cb-001111000030}";

}  // namespace zd30
