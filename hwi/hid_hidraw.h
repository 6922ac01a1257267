// hidraw transport: discovery from sysfs, transfers on /dev/hidrawN.
#pragma once

#include <string>

#include "hwi/hid_backend.h"

namespace zd30 {

class ZD30_HWI_EXPORT HidrawBackend : public HidBackend {
public:
    // root is the file-system root to look under ("/" on a real system; a
    // fake tree in tests): ROOT/sys/class/hidraw/* and ROOT/dev/hidrawN.
    explicit HidrawBackend(std::string root);

    // One interface per hidrawN, in increasing N. The path is built in the
    // Windows form from the uevent HID_ID (vendor, product) and the parent USB
    // interface's bInterfaceNumber ("&mi_NN", left out when there is none).
    std::vector<HidInterface> enumerate() override;

    // Opens the node read-write and locks it (flock). The platform delivers an unnumbered input
    // report as 64 bytes; reads present it as 65 bytes with report id 0.
    std::unique_ptr<HidConnection> open(const HidInterface& iface) override;

private:
    std::string root_;
};

}  // namespace zd30
