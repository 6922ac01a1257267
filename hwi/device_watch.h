// Device arrival and removal, as a callback.
//
// A watch runs a thread of its own and calls on_change there whenever an HID
// interface may have appeared or gone (several changes close together may
// give one call). The callback must be quick and thread-safe: a window
// typically posts itself a message from it. Destroying the watch stops the
// thread; no call runs after the destructor returns.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hwi/hwi_export.h"

namespace zd30 {

class ZD30_HWI_EXPORT DeviceWatch {
public:
    virtual ~DeviceWatch();
};

using DeviceChangeFn = std::function<void()>;

// Watches the socket directory `dir` for interfaces appearing and going
// (.path / .sock files created, removed or renamed). Null when dir cannot be
// watched.
ZD30_HWI_EXPORT std::unique_ptr<DeviceWatch> watch_socket_directory(const std::string& dir,
                                                                    DeviceChangeFn on_change);

// Watches hidraw devices through a udev monitor. Null when udev is not
// available.
ZD30_HWI_EXPORT std::unique_ptr<DeviceWatch> watch_hidraw(DeviceChangeFn on_change);

// The watch for the backend the environment selects (see select_hid_backend).
ZD30_HWI_EXPORT std::unique_ptr<DeviceWatch> watch_devices(DeviceChangeFn on_change);

}  // namespace zd30
