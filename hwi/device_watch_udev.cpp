/*
 * Watches udev for hidraw device events, and chooses between this watch and the directory watch.
 * watch_hidraw filters a netlink monitor to the hidraw subsystem and gives its descriptor to a
 * WatchThread; each received device event calls on_change, and the cleanup releases the monitor
 * and then the context.
 */
#include <libudev.h>

#include <cstdlib>

#include "hwi/device_watch.h"
#include "hwi/watch_thread.h"

namespace zd30 {

std::unique_ptr<DeviceWatch> watch_hidraw(DeviceChangeFn on_change) {
    udev* context = udev_new();
    if (context == nullptr) return nullptr;
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
    if (monitor == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        // On any setup failure the monitor, if created, and the context are released before
        // returning null.
        if (monitor != nullptr) udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    const int fd = udev_monitor_get_fd(monitor);
    auto watch = std::make_unique<WatchThread>(
        fd,
        [monitor, on_change] {
            if (udev_device* device = udev_monitor_receive_device(monitor)) {
                // The device only signals a change and is released at once; a null receive calls
                // nothing.
                udev_device_unref(device);
                if (on_change) on_change();
            }
        },
        [monitor, context] {
            udev_monitor_unref(monitor);  // closes fd
            udev_unref(context);
        });
    if (!watch->started()) return nullptr;
    return watch;
}

std::unique_ptr<DeviceWatch> watch_devices(DeviceChangeFn on_change) {
    const char* dir = std::getenv("ZD30_HID_DIR");
    // Same variable and emptiness test as select_hid_backend, so the watch follows the backend in
    // use.
    if (dir != nullptr && *dir != '\0') return watch_socket_directory(dir, std::move(on_change));
    return watch_hidraw(std::move(on_change));
}

}  // namespace zd30
