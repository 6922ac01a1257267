#include "cli/keyboard_session.h"

#include <cstdlib>

#include "cli/command_failure.h"
#include "hwi/device_types.h"
#include "hwi/hid_backend.h"

namespace zd30::cli {
namespace {

// Version buffer: the library fills at least 62 characters.
constexpr int kVersionChars = 64;
// Configuration interface of the composite device.
constexpr std::wstring_view kConfigurationInterface = L"mi_01";

std::string where_we_looked() {
    const char* dir = std::getenv("ZD30_HID_DIR");
    if (dir && *dir) return " in " + std::string(dir) + " (ZD30_HID_DIR)";
    return "";
}

std::wstring widen(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The four characters after the first `tag` equal `id`.
bool field_is(const std::wstring& path, std::wstring_view tag, std::string_view id) {
    const std::size_t at = path.find(tag);
    return at != std::wstring::npos && path.compare(at + tag.size(), id.size(), widen(id)) == 0;
}

// The keyboard's configuration interface of variant `device_type`: "mi_01"
// after the start, and the vendor and product ids after the first "vid_" and
// "pid_".
bool is_configuration_interface(const std::wstring& path, int device_type) {
    const std::size_t mi = path.find(kConfigurationInterface);
    return mi != std::wstring::npos && mi > 0 && field_is(path, L"vid_", kKeyboardVendorId) &&
           field_is(path, L"pid_", productIdText(device_type));
}

}  // namespace

int attached_device_type() {
    CZD30HWI probe;
    const int type = probe.DetectDeviceType();
    if (type == 0) throw CommandFailure("no keyboard found" + where_we_looked() + "; is it plugged in?");
    return type;
}

KeyboardSession::KeyboardSession() : device_(std::make_unique<CZD30HWI>()) {
    device_type_ = device_->DetectDeviceType();
    if (device_type_ == 0 || !device_->__createDev()) {
        throw CommandFailure("no keyboard found" + where_we_looked() + "; is it plugged in?");
    }
    wchar_t text[kVersionChars] = {};
    if (!device_->ReadKeyboardVersion(text)) {
        throw CommandFailure("the keyboard does not answer (is another program using it?)");
    }
    text[kVersionChars - 1] = L'\0';
    version_ = text;
}

std::wstring KeyboardSession::interface_path() const {
    // The first listed interface that is this variant's configuration
    // interface, by the rule the library opens it by.
    for (const HidInterface& iface : selectHidBackend()->enumerate()) {
        if (is_configuration_interface(iface.path, device_type_)) return iface.path;
    }
    return {};
}

}  // namespace zd30::cli
