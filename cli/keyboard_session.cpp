/*
 * Opens the keyboard for the commands and turns each way it can be unusable into a CommandFailure.
 * The constructor detects the device type, creates the device, checks that no other program holds
 * it and reads its version, in that order, so a session that is constructed holds a keyboard that
 * has answered.
 */
#include "cli/keyboard_session.h"

#include <cstdlib>

#include "cli/command_failure.h"
#include "hwi/hid_backend.h"

namespace zd30::cli {
namespace {

// Version buffer: the library fills at least 62 characters.
constexpr int kVersionChars = 64;

std::string where_we_looked() {
    const char* dir = std::getenv("ZD30_HID_DIR");
    // An empty ZD30_HID_DIR counts as unset and adds nothing to the message.
    if (dir && *dir) return " in " + std::string(dir) + " (ZD30_HID_DIR)";
    return "";
}

}  // namespace

int attached_device_type() {
    CZD30HWI probe;
    const int type = probe.DetectDeviceType();
    if (type == 0)
        throw CommandFailure("no keyboard found" + where_we_looked() + "; is it plugged in?");
    return type;
}

KeyboardSession::KeyboardSession() : device_(std::make_unique<CZD30HWI>()) {
    device_type_ = device_->DetectDeviceType();
    if (device_type_ == 0 || !device_->__createDev()) {
        throw CommandFailure("no keyboard found" + where_we_looked() + "; is it plugged in?");
    }
    if (device_->held_by_another_program()) {
        throw CommandFailure(
            "another program is using the keyboard; close it (93TK or another 93TKCTL) and try "
            "again");
    }
    wchar_t text[kVersionChars] = {};
    if (!device_->ReadKeyboardVersion(text)) {
        throw CommandFailure("the keyboard does not answer (is another program using it?)");
    }
    // Forcing the last character to zero ends the string even if the library filled the whole
    // buffer.
    text[kVersionChars - 1] = L'\0';
    version_ = text;
}

const HidInterface& KeyboardSession::opened_interface() const {
    return *device_->opened_interface();
}

}  // namespace zd30::cli
