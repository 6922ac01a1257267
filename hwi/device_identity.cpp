/*
 * Recognises the keyboard's configuration interface from its path text. keyboard_type_of_path
 * checks the interface marker, then the vendor id, then the product id against kDeviceTypes;
 * find_keyboard returns the first enumerated interface for which that gives a nonzero type.
 */
#include "hwi/device_identity.h"

#include "hwi/device_types.h"

namespace zd30 {

namespace {

constexpr std::wstring_view kInterfaceMarker = L"mi_01";
constexpr std::wstring_view kVendorMarker = L"vid_";
constexpr std::wstring_view kProductMarker = L"pid_";
constexpr std::size_t kIdLength = 4;

// The kIdLength characters after the first occurrence of marker, or empty.
std::wstring_view id_after(std::wstring_view path, std::wstring_view marker) {
    const auto pos = path.find(marker);
    // Empty when the marker is missing or fewer than four characters follow it, as in a path
    // ending "pid_53"; an empty id never equals a four-character one.
    if (pos == std::wstring_view::npos || pos + marker.size() + kIdLength > path.size()) return {};
    return path.substr(pos + marker.size(), kIdLength);
}

bool same_ascii(std::wstring_view wide, std::string_view narrow) {
    if (wide.size() != narrow.size()) return false;
    for (std::size_t i = 0; i < wide.size(); ++i)
        if (wide[i] != static_cast<wchar_t>(narrow[i])) return false;
    return true;
}

}  // namespace

int keyboard_type_of_path(const std::wstring& path) {
    const auto mi = path.find(kInterfaceMarker);
    // A marker at position 0 is refused as well as a missing one.
    if (mi == std::wstring::npos || mi == 0) return 0;
    if (!same_ascii(id_after(path, kVendorMarker), kKeyboardVendorId)) return 0;
    const auto product = id_after(path, kProductMarker);
    for (const auto& row : kDeviceTypes)
        if (same_ascii(product, row.product_id)) return row.device_type;
    return 0;
}

std::optional<KeyboardMatch> find_keyboard(HidBackend& backend) {
    for (auto& iface : backend.enumerate())
        if (const int type = keyboard_type_of_path(iface.path))
            return KeyboardMatch{std::move(iface), type};
    return std::nullopt;
}

}  // namespace zd30
