// Which HID interface is the keyboard's configuration channel.
#pragma once

#include <optional>
#include <string>

#include "hwi/hid_backend.h"
#include "hwi/hwi_export.h"

namespace zd30 {

// DeviceType (1..4) when the interface path is the keyboard's configuration
// interface, else 0. The path must hold "mi_01" at a position above 0, the
// four characters after the first "vid_" must be the vendor id and those
// after the first "pid_" one of the product ids, tried in table order.
// Every search is case-sensitive and takes the first occurrence.
int keyboard_type_of_path(const std::wstring& path);

// The first listed interface that is the keyboard, with its DeviceType.
struct KeyboardMatch {
    HidInterface iface;
    int device_type;
};
ZD30_HWI_EXPORT std::optional<KeyboardMatch> find_keyboard(HidBackend& backend);

}  // namespace zd30
