#pragma once
// The attached keyboard as 93TKCTL uses it: found, opened and probed with a
// version request, so that every command starts on a keyboard that answers.

#include <memory>
#include <string>

#include "hwi/CZD30HWI.h"

namespace zd30::cli {

class KeyboardSession {
public:
    // Finds and opens the keyboard (the socket directory ZD30_HID_DIR when
    // set) and reads its version. Throws CommandFailure when none is listed,
    // or when it does not answer (held by another program, or stopped).
    KeyboardSession();

    KeyboardSession(const KeyboardSession&) = delete;
    KeyboardSession& operator=(const KeyboardSession&) = delete;

    CZD30HWI& device() { return *device_; }
    int device_type() const { return device_type_; }
    const std::wstring& version() const { return version_; }
    // The keyboard's interface path in the Windows form; empty if it went
    // away since it was opened.
    std::wstring interface_path() const;

private:
    std::unique_ptr<CZD30HWI> device_;
    int device_type_ = 0;
    std::wstring version_;
};

// DeviceType of the attached keyboard; throws CommandFailure when none is.
int attached_device_type();

}  // namespace zd30::cli
