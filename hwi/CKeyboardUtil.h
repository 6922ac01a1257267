// The transport the keyboard definition talks through: one open interface,
// whole reports in and out.
#pragma once

#include <memory>

// Most stale input reports dropped before one request: a keyboard that keeps
// sending cannot hold a request back for ever.
inline constexpr int kMaxDiscardedReports = 4096;

#include "hwi/hid_backend.h"

// Moves reports over one open interface. No retries, no pauses.
class CKeyboardUtil {
public:
    // Takes ownership of the open connection (the device handle).
    explicit CKeyboardUtil(std::unique_ptr<zd30::HidConnection> device);
    virtual ~CKeyboardUtil();

    CKeyboardUtil(const CKeyboardUtil&) = delete;
    CKeyboardUtil& operator=(const CKeyboardUtil&) = delete;

    // Sends the report (report id 0 first, length 65) in one output transfer.
    // True when the platform accepted all of it.
    virtual bool write(const unsigned char* report, unsigned length);

    // Receives one input report. On success copies its data bytes (bytes
    // 1..64) into data, exactly `length` bytes (capped at 64; bytes the device
    // did not send read as 0), sets length to the larger of the requested
    // length and (bytes received - 1), and returns true. On failure returns
    // false and leaves data unchanged. The wait is bounded by the connection's
    // read timeout (ZD30_HID_READ_TIMEOUT_MS), not by wait_bound, which callers
    // set to an effectively unbounded value.
    virtual bool read(unsigned char* data, unsigned& length, unsigned wait_bound);

    // Sends a request whose answer the caller reads next. Input reports that
    // are already waiting (late replies to an earlier exchange whose read
    // timed out) are dropped first, so that what is read next answers this
    // request and not the one before. Result as write().
    bool send_request(const unsigned char* report, unsigned length);

    // Called after the last report of a write: waits (at most the read
    // timeout) until the keyboard has taken every report sent, and checks
    // that it is still connected. False when it went away before (or did not
    // take them in time): the write did not reach it whole.
    bool confirm_delivery();

    // True when another program held the interface when it was opened.
    bool occupied() const;

    // True once an exchange found the connection broken (hang-up, EPIPE,
    // ENODEV): the keyboard is gone. Safe to ask from any thread.
    bool connection_lost() const;

protected:
    std::unique_ptr<zd30::HidConnection> device_;
    int read_timeout_ms_;
};

// The keyboard's transport: opens an interface path and adds the version
// request.
class CZD30Util : public CKeyboardUtil {
public:
    // Opens iface through backend; an interface that cannot be opened still
    // gives an object, whose transfers fail.
    CZD30Util(zd30::HidBackend& backend, const zd30::HidInterface& iface);

    // The interface this transport opened.
    const zd30::HidInterface& opened_interface() const { return iface_; }

    // Version request: sends VERSION_REQUEST, reads one reply and converts its
    // data bytes 2..63 from the locale's code set into text[0..61]: all 62
    // characters of a full reply, zero-filled after a shorter one (only a
    // shorter text is terminated within the 62). False, text untouched, when
    // the request cannot be sent or no reply arrives.
    virtual bool request_version(wchar_t* text);

private:
    zd30::HidInterface iface_;
};
