#pragma once
// The attached keyboard as 93TKCTL uses it: found, opened and probed with a
// version request, so that every command starts on a keyboard that answers.

#include <memory>
#include <string>

#include "hwi/CZD30HWI.h"
#include "hwi/hid_backend.h"

namespace zd30::cli {

class KeyboardSession {
public:
    // Finds and opens the keyboard (the socket directory ZD30_HID_DIR when
    // set) and reads its version. Throws CommandFailure when none is listed,
    // when another program holds it, or when it does not answer.
    KeyboardSession();

    KeyboardSession(const KeyboardSession&) = delete;
    KeyboardSession& operator=(const KeyboardSession&) = delete;

    CZD30HWI& device() { return *device_; }
    int device_type() const { return device_type_; }
    const std::wstring& version() const { return version_; }
    // The interface that was opened: its path in the Windows form and the
    // device node (/dev/hidrawN, or the socket of ZD30_HID_DIR).
    const zd30::HidInterface& opened_interface() const;

private:
    std::unique_ptr<CZD30HWI> device_;
    int device_type_ = 0;
    std::wstring version_;
};

// DeviceType of the attached keyboard; throws CommandFailure when none is.
int attached_device_type();

}  // namespace zd30::cli
